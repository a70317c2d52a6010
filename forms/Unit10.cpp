#include "forms/Unit10.h"

#include "app/handler_guard.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "forms/Unit14.h"

#include <QPushButton>

TForm10::TForm10() : TFormBase(QStringLiteral("Зауваження"), QSize(707, 491), TitleButtons::Close)
{
    setObjectName(QStringLiteral("Form10"));
    auto *button1 = new QPushButton(QStringLiteral("Закрити"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setGeometry(clientSize().width() - 75 - 8, clientSize().height() - 25 - 8, 75, 25);
    app::connectGuarded(button1, &QPushButton::clicked, this, &TForm10::Button1Click);
}

void TForm10::Button1Click()
{
    app::close(this);
}

void TForm10::FormClose()
{
    app::show(app::window<TForm14>());
}
