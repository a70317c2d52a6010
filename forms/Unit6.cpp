#include "forms/Unit6.h"

TForm6::TForm6() : TFormBase(QStringLiteral("Збереження всіх даних в файл"), QSize(472, 352), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form6"));}
