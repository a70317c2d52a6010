#include "calc/judge/stage_figures.h"

#include "calc/extended.h"

namespace judge {

namespace {

using ext::Real;

constexpr Real kPi = 3.14L; // the method's own value, not π
constexpr Real kL1Factor = 0.21L;
constexpr Real kLsFactor = 0.12L;

} // namespace

// Each formula below runs the same extended operations in the same order as the transformer
// calculation, so that the figures equal the record's to the last bit.

double stageRaa(double ea, double uaMin, double iaMaxMa, double iaMinMa, double m)
{
    return ext::store(
        ext::div(ext::mul(ext::sub(ea, uaMin), 4), ext::mul(ext::div(ext::sub(iaMaxMa, iaMinMa), 1000), m)));
}

double magneticPath(double aCm, double yCm, double hCm, CoreType kind)
{
    const Real sides = ext::mul(ext::add(yCm, hCm), 2);
    if (kind == CoreType::ShShaped)
        return ext::store(ext::add(sides, ext::mul(ext::div(aCm, 2), kPi)));
    return ext::store(ext::add(sides, ext::mul(kPi, aCm)));
}

double meanTurnLength(double aCm, double bCm, double yCm, CoreType kind)
{
    const Real frame = ext::mul(ext::add(aCm, bCm), 2);
    if (kind == CoreType::ShShaped)
        return ext::store(ext::add(frame, ext::mul(kPi, yCm)));
    return ext::store(ext::add(frame, ext::mul(ext::div(yCm, 2), kPi)));
}

double requiredL1(double raa, double fLow)
{
    return ext::store(ext::div(ext::mul(kL1Factor, raa), fLow));
}

double requiredLs(double raa, double ri, double fHigh)
{
    return ext::store(ext::mul(ext::div(ext::add(raa, ri), fHigh), kLsFactor));
}

} // namespace judge
