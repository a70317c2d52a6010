#include "forms/Unit23.h"

#include "app/handler_guard.h"
#include "app/window_primitives.h"

#include <QPushButton>

TForm23::TForm23() : TFormBase(QStringLiteral("Як під'єднати довідник"), QSize(420, 183), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form23"));
    setDesignPosition(QPoint(177, 190));
    auto *button1 = new QPushButton(QStringLiteral("Close"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setGeometry(clientSize().width() - 75 - 8, clientSize().height() - 25 - 8, 75, 25);
    app::connectGuarded(button1, &QPushButton::clicked, this, &TForm23::Button1Click);
}

void TForm23::Button1Click()
{
    app::close(this);
}
