#include "forms/Unit5.h"

#include "app/handler_guard.h"
#include "app/window_primitives.h"

#include <QPushButton>

TForm5::TForm5() : TFormBase(QStringLiteral("About..."), QSize(297, 189), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form5"));
    auto *button1 = new QPushButton(QStringLiteral("Ok"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setGeometry(clientSize().width() - 66 - 8, clientSize().height() - 26 - 8, 66, 26);
    app::connectGuarded(button1, &QPushButton::clicked, this, &TForm5::Button1Click);
}

void TForm5::Button1Click()
{
    app::close(this);
}
