#include "forms/Unit19.h"

#include "app/handler_guard.h"
#include "app/window_primitives.h"

#include <QPushButton>

TForm19::TForm19() : TFormBase(QStringLiteral("Вибір типу осердя"), QSize(251, 199), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form19"));
    auto *button1 = new QPushButton(QStringLiteral("Ok"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setGeometry(clientSize().width() - 75 - 8, clientSize().height() - 25 - 8, 75, 25);
    app::connectGuarded(button1, &QPushButton::clicked, this, &TForm19::Button1Click);
}

void TForm19::Button1Click()
{
    app::close(this);
}
