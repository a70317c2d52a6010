#include "forms/Unit20.h"

TForm20::TForm20() : TFormBase(QStringLiteral("Замінити файл?"), QSize(448, 125), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form20"));}
