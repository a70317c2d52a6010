#pragma once

#include <optional>
#include <string_view>

// Frequency response of the output stage with the transformer's equivalent circuit, all referred
// to the whole primary (Turner: "a low pass filter with source R feeding load R through LL and a
// capacitance shunting the load R"): the source with Rs and R1 in series, L1 in shunt, then Ls
// and R2' in series, then C across the load RL'.
namespace winding {

struct Network {
    double rs = 0; // Ω, source resistance
    double r1 = 0; // Ω, primary resistance (of the curve)
    double l1 = 0; // H, primary inductance
    double ls = 0; // H, leakage inductance
    double r2 = 0; // Ω, secondary resistance referred to the primary
    double rl = 0; // Ω, load referred to the primary
    double c = 0;  // F, winding capacitance across the load
};

// Mid-band gain RL'/(Rs + R1 + R2' + RL').
double midbandGain(const Network &net);
// |H(f)|² / mid² at f (Hz), the square of the gain relative to mid-band.
double gainSquared(const Network &net, double f);
// Level at f (Hz) relative to the mid-band gain, dB: 10·log10 of gainSquared().
double levelDb(const Network &net, double f);
// The start of the corner search, Hz: √(fL0·fH0), fL0 = ((Rs+R1) ∥ (R2'+RL'))/(2π·L1), fH0 the
// smallest of (Rs+R1+R2'+RL')/(2π·Ls), 1/(2π·C·((Rs+R1) ∥ RL')), 1/(2π·√(Ls·C)) (terms that
// exist).
double searchCentre(const Network &net);

enum class BandVerdict {
    Met,            // "met"
    LowEdgeMissed,  // "low-edge-missed"
    HighEdgeMissed, // "high-edge-missed"
    BothMissed,     // "both-missed"
    NoPassband,     // "no-passband"
};
std::string_view bandVerdictName(BandVerdict verdict);
// Combines the lower- and upper-edge misses.
BandVerdict bandVerdict(bool lowMissed, bool highMissed);

// The corners of one curve. Searched numerically from the centre: steps of 10^(1/100), the first
// step below the level brackets the crossing, 60 bisections in log f, the bracket's geometric mean;
// within 1 mHz … 10 MHz, nullopt where not crossed. The peak: the largest level on the upward
// steps, refined by golden-section search to 10⁻⁹ in log10 f; 0 dB and no frequency when ≤ 0 dB.
struct Curve {
    bool passband = false;                    // the level at the centre is not below −3 dB
    std::optional<double> fL3, fH3, fL1, fH1; // Hz
    double peakDb = 0;
    std::optional<double> peakHz;
    double insertionLossDb = 0; // −20·log10(mid / (RL'/(Rs + RL'))), positive for a loss
    BandVerdict verdict = BandVerdict::NoPassband;
};
// The corners and the verdict against the required band Flow … Fhigh (Hz).
Curve analyseCurve(const Network &net, double fLow, double fHigh);

// The frequency (Hz) where the level crosses `levelDb` on the low side or the high side of the
// centre; nullopt when not within 1 mHz … 10 MHz or when the centre is already below it.
std::optional<double> lowCrossing(const Network &net, double levelDb);
std::optional<double> highCrossing(const Network &net, double levelDb);

} // namespace winding
