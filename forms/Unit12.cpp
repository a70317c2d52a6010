#include "forms/Unit12.h"

TForm12::TForm12() : TFormBase(QStringLiteral("Збереження всіх даних в файл (приклад) "), QSize(329, 326), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form12"));}
