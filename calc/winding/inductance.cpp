#include "calc/winding/inductance.h"

#include "calc/winding/options.h"

namespace winding {

double primaryInductance(double muEff, double n1, double aCm, double bCm, double lmCm)
{
    return kMu0 * muEff * n1 * n1 * (aCm * bCm * 1e-4) / (lmCm * 1e-2);
}

} // namespace winding
