#include "forms/Unit18.h"

#include "app/handler_guard.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "forms/Unit14.h"

#include <QPushButton>

TForm18::TForm18() : TFormBase(QStringLiteral("Теорія"), QSize(466, 448), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form18"));
    auto *button1 = new QPushButton(QStringLiteral("Закрити"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setGeometry(clientSize().width() - 75 - 8, clientSize().height() - 25 - 8, 75, 25);
    app::connectGuarded(button1, &QPushButton::clicked, this, &TForm18::Button1Click);
}

void TForm18::Button1Click()
{
    app::close(this);
}

void TForm18::FormClose()
{
    app::show(app::window<TForm14>());
}
