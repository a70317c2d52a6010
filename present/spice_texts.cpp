#include "present/spice_texts.h"

namespace present {

std::string spiceRefusalText(spice::Refusal refusal)
{
    switch (refusal) {
    case spice::Refusal::NoDesign:
        return "у розрахунку бракує величини, потрібної моделі намотаного трансформатора";
    case spice::Refusal::NoScheme:
        return "модель не дає величин трансформатора: схему секціонування не намотати";
    case spice::Refusal::NotPhysical:
        break;
    }
    return "з цих величин не скласти пасивне коло (індуктивність розсіювання має бути додатною й меншою за L1, "
           "опори обмоток — додатними, відводи екранів — усередині половин первинної)";
}

std::string spiceNotWrittenMessage(spice::Refusal refusal)
{
    return "Список з'єднань SPICE не записано: " + spiceRefusalText(refusal) + ".";
}

} // namespace present
