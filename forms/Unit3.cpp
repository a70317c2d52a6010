#include "forms/Unit3.h"

#include "app/handler_guard.h"
#include "app/window_primitives.h"

#include <QPushButton>

TForm3::TForm3() : TFormBase(QStringLiteral("Допомога"), QSize(697, 341), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form3"));
    auto *button1 = new QPushButton(QStringLiteral("Закрити"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setGeometry(clientSize().width() - 93 - 8, clientSize().height() - 26 - 8, 93, 26);
    app::connectGuarded(button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::Button1Click()
{
    app::close(this);
}
