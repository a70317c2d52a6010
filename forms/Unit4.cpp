#include "forms/Unit4.h"

TForm4::TForm4() : TFormBase(QStringLiteral("Результат"), QSize(505, 316), TitleButtons::CloseMinimize)
{
    setObjectName(QStringLiteral("Form4"));}
