#include "forms/Unit21.h"

#include "app/handler_guard.h"
#include "app/window_primitives.h"

#include <QPushButton>

TForm21::TForm21() : TFormBase(QStringLiteral("Схема з ультралінійним виходом"), QSize(443, 386), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form21"));
    auto *button1 = new QPushButton(QStringLiteral("Закрити"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setGeometry(clientSize().width() - 75 - 8, clientSize().height() - 25 - 8, 75, 25);
    app::connectGuarded(button1, &QPushButton::clicked, this, &TForm21::Button1Click);
}

void TForm21::Button1Click()
{
    app::close(this);
}
