#include "forms/Unit8.h"

TForm8::TForm8() : TFormBase(QStringLiteral("Розрахунок двохтактного лампового підсилювача (приклад) "), QSize(640, 274), TitleButtons::None)
{
    setObjectName(QStringLiteral("Form8"));}
