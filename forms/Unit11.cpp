#include "forms/Unit11.h"

TForm11::TForm11() : TFormBase(QStringLiteral("Результат (приклад) "), QSize(436, 271), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form11"));}
