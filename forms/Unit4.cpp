#include "forms/Unit4.h"

#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "forms/Unit6.h"

TForm4::TForm4() : TFormBase(QStringLiteral("Результат"), QSize(505, 316), TitleButtons::CloseMinimize)
{
    setObjectName(QStringLiteral("Form4"));
}

void TForm4::Button3Click()
{
    TForm6 *form6 = app::window<TForm6>();
    app::show(form6); // its FormShow proposes the name before any line is written
    app::hide(this);
    form6->writeReportLines();
}
