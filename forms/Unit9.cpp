#include "forms/Unit9.h"

TForm9::TForm9() : TFormBase(QStringLiteral("Дані про трансформатор (приклад) "), QSize(621, 299), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form9"));}
