#include "calc/winding/leakage.h"

#include "calc/winding/options.h"

#include <numbers>

namespace winding {

double leakageInductance(const Layout &layout)
{
    const double hw = layout.windingWidth * 1e-3;
    double ls = 0;
    for (const Coil &coil : layout.coils) {
        double bracket = 0;
        for (const Section &s : coil.sections)
            bracket += (s.mlt * 1e-3) * (s.bulged * 1e-3) / 3;
        for (const Interface &face : coil.interfaces)
            bracket += (face.mlt * 1e-3) * (face.bulged * 1e-3);
        const double perInterface = static_cast<double>(coil.primaryTurns) / layout.n;
        ls += kMu0 * perInterface * perInterface / hw * bracket;
    }
    return ls;
}

std::string_view armName(Arm arm)
{
    return arm == Arm::A ? "A" : "B";
}

namespace {

// The field energy term of a region whose ampere-turns per ampere run from fa to fb:
// MLT·t'·(Fa² + Fa·Fb + Fb²)/3, lengths in m (μ0/hw is applied by the caller).
double regionTerm(double mltMm, double thicknessMm, double fa, double fb)
{
    return (mltMm * 1e-3) * (thicknessMm * 1e-3) * (fa * fa + fa * fb + fb * fb) / 3;
}

} // namespace

ArmLeakage armLeakage(const Layout &layout, long long n1, CoreType kind, Arm arm)
{
    const double hw = layout.windingWidth * 1e-3;
    // The centre tap: k = n1/2 on Ш (between two turns when n1 is odd), the coil boundary on Г/П.
    const double tap = kind == CoreType::ShShaped ? static_cast<double>(n1) / 2 : static_cast<double>(n1 / 2);
    const auto inArm = [&](double from, double to) { return arm == Arm::A ? to <= tap : from >= tap; };
    ArmLeakage result;
    double energy = 0;
    for (const Coil &coil : layout.coils) {
        // This coil's ampere-turns of the conducting arm, per ampere of the a-a current (the arm
        // carries twice that current).
        double armTurns = 0;
        for (const Section &s : coil.sections) {
            if (s.role != Role::Primary)
                continue;
            const double from = static_cast<double>(s.firstTurn);
            const double to = from + static_cast<double>(s.turns);
            if (from < tap && tap < to)
                armTurns += arm == Arm::A ? tap - from : to - tap;
            else if (inArm(from, to))
                armTurns += static_cast<double>(s.turns);
        }
        const double total = 2 * armTurns;
        double f = 0;
        for (std::size_t k = 0; k < coil.sections.size(); ++k) {
            const Section &s = coil.sections[k];
            if (s.role == Role::Secondary) {
                const double next = f - s.share * total;
                energy += regionTerm(s.mlt, s.bulged, f, next);
                f = next;
            } else {
                const double from = static_cast<double>(s.firstTurn);
                const double turns = static_cast<double>(s.turns);
                const double to = from + turns;
                if (from < tap && tap < to) {
                    // Split at the tap into two radial sub-regions in proportion to turns.
                    const double inner = tap - from, outer = to - tap;
                    const double t1 = s.bulged * inner / turns, t2 = s.bulged * outer / turns;
                    const double mlt1 = layout.legPerimeter + 2 * std::numbers::pi * (s.inner + t1 / 2);
                    const double mlt2 = layout.legPerimeter + 2 * std::numbers::pi * (s.inner + t1 + t2 / 2);
                    const double rise1 = arm == Arm::A ? 2 * inner : 0;
                    const double rise2 = arm == Arm::A ? 0 : 2 * outer;
                    energy += regionTerm(mlt1, t1, f, f + rise1);
                    f += rise1;
                    energy += regionTerm(mlt2, t2, f, f + rise2);
                    f += rise2;
                    result.length += (arm == Arm::A ? inner * mlt1 : outer * mlt2) * 1e-3;
                } else {
                    const double rise = inArm(from, to) ? 2 * turns : 0;
                    energy += regionTerm(s.mlt, s.bulged, f, f + rise);
                    f += rise;
                    if (rise > 0)
                        result.length += turns * s.mlt * 1e-3;
                }
            }
            if (k < coil.interfaces.size()) {
                const Interface &face = coil.interfaces[k];
                energy += regionTerm(face.mlt, face.bulged, f, f);
            }
        }
    }
    result.ls = kMu0 / hw * energy;
    return result;
}

} // namespace winding
