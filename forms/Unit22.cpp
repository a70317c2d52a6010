#include "forms/Unit22.h"

#include "app/handler_guard.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "forms/Unit14.h"

#include <QPushButton>

TForm22::TForm22() : TFormBase(QStringLiteral("Приклад схеми"), QSize(535, 473), TitleButtons::Close)
{
    setObjectName(QStringLiteral("Form22"));
    auto *button1 = new QPushButton(QStringLiteral("Close"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setGeometry(clientSize().width() - 75 - 8, clientSize().height() - 25 - 8, 75, 25);
    app::connectGuarded(button1, &QPushButton::clicked, this, &TForm22::Button1Click);
}

void TForm22::Button1Click()
{
    app::close(this);
}

void TForm22::FormClose()
{
    app::show(app::window<TForm14>());
}
