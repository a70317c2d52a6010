#include "calc/winding/flux.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace winding {

std::string_view fluxVerdictName(FluxVerdict verdict)
{
    return verdict == FluxVerdict::WithinLimit ? "within-limit" : "above-limit";
}

double stackingFactor(const std::optional<double> &user, Steel steel, CoreType kind)
{
    if (user)
        return *user;
    if (steel == Steel::Amorphous)
        return 0.84;
    // Stamped Ш plates 0.93 (a worked calculation's "К-нт заполнения окна сталью Кс 0.930"); a
    // wound tape core 0.95 (standard practice).
    return kind == CoreType::ShShaped ? 0.93 : 0.95;
}

double antiPhaseVoltage(double pOut, double raa, double efficiency, double ea, double uaMin)
{
    return std::max(std::sqrt(pOut * raa / efficiency), std::sqrt(2.0) * (ea - uaMin));
}

double peakFluxDensity(double uaa, double fLow, long long n1, double stacking, double aCm, double bCm)
{
    const double area = stacking * aCm * bCm * 1e-4;
    return std::sqrt(2.0) * uaa / (2 * std::numbers::pi * fLow * static_cast<double>(n1) * area);
}

double dcFluxDensity(double mismatch, double m, double iaNormMa, long long n1, double lmCm, double muEff)
{
    const double deltaI = mismatch * m * iaNormMa / 1000;
    const double h = (static_cast<double>(n1) / 2) * deltaI / (lmCm * 1e-2);
    return kMu0 * muEff * h;
}

} // namespace winding
