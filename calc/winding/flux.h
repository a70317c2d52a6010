#pragma once

#include "calc/transformer.h"
#include "calc/winding/options.h"

#include <string_view>

// Peak flux at the lower band edge and full swing against the steel's limit, and the DC flux of a
// mismatched pair.
namespace winding {

enum class FluxVerdict {
    WithinLimit, // "within-limit"
    AboveLimit,  // "above-limit"
};
std::string_view fluxVerdictName(FluxVerdict verdict);

// The stacking factor: the user's, else amorphous 0.84, else by kind (Ш plates 0.93, Г/П tape 0.95).
double stackingFactor(const std::optional<double> &user, Steel steel, CoreType kind);

// The a-a rms voltage, V: the larger of √(Pout·Raa/η) and the full swing √2·(Ea − UaMin).
double antiPhaseVoltage(double pOut, double raa, double efficiency, double ea, double uaMin);

// B = √2·U_aa/(2π·Flow·n1·S_Fe) (T), S_Fe = k_st·a·b·10⁻⁴ m² (a, b in cm).
double peakFluxDensity(double uaa, double fLow, long long n1, double stacking, double aCm, double bCm);

// DC flux of an arm mismatch: ΔI = mismatch·M·IaNorm/1000 (A), H = (n1/2)·ΔI/(Lm·10⁻²),
// B_dc = μ0·μ_eff·H (T).
double dcFluxDensity(double mismatch, double m, double iaNormMa, long long n1, double lmCm, double muEff);

} // namespace winding
