#pragma once

#include "calc/stage_data.h"

#include <complex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The analysis of a calculated design: where the load line sits, what frequency response the
// transformer gives with the tubes, which standard wire to wind, whether the winding fits the
// core window, whether the core saturates at the lowest frequency and how much copper loss there
// is. Plain functions of plain numbers (units in each comment), so that a caller can analyse many
// candidate cores without any window; analyseDesign() gathers them for one calculated record.
namespace analysis {

// Copper resistivity at 20 °C, Ω·mm²/m.
inline constexpr double kCopperResistivity = 0.0175;

// Copper fill of the core window for hand winding with interlayer insulation: up to 0.3 the
// winding goes in; above 0.4 it does not; in between only careful layer winding gets it in.
// The practical ceiling of about 0.4 is the window utilisation factor Ku of Col. Wm. T. McLyman,
// "Window Utilization Factor, Ku" (product of wire insulation, lay, usable window and
// insulation factors).
inline constexpr double kFillFits = 0.30;
inline constexpr double kFillLimit = 0.40;

// Peak flux density allowed at the lower band edge and full power, T. Cold-rolled
// grain-oriented electrical steel saturates near 1.7 ... 1.9 T; 1.2 T leaves room for the
// distortion to stay low at the bottom of the band. The limit covers only that steel: hot-rolled
// and non-oriented steels need a lower one, which this check does not judge.
inline constexpr double kFluxLimit = 1.2;

// ---- Wire ---------------------------------------------------------------------------------

// One size of metric enamelled round copper winding wire (IEC 60317-0-1).
struct EnamelledWire {
    double nominal = 0;   // mm, nominal conductor diameter
    double maxOuter = 0;  // mm, maximum outer diameter over grade 1 enamel
    double maxOuter2 = 0; // mm, maximum outer diameter over grade 2 enamel
    std::string source;   // where the row is published

    // The maximum outer diameter of enamel grade 1 or 2, mm.
    double outer(int grade) const { return grade == 2 ? maxOuter2 : maxOuter; }
};

// Reads the wire table: a header row "nominal_mm,grade1_max_outer_mm,grade2_max_outer_mm,source",
// then one row per size, nominal diameters strictly rising, nominal < grade 1 outer < grade 2
// outer, a source on every row. Throws std::runtime_error naming the line that breaks a rule.
std::vector<EnamelledWire> parseWireTable(std::string_view csv);

// The table built into the program (calc/data/enamelled_wire.csv), read once.
const std::vector<EnamelledWire> &enamelledWireTable();

// The smallest size whose nominal diameter is at least `d` (mm); nullptr when `d` exceeds the
// largest size of the table or is not a positive number.
const EnamelledWire *chooseWire(double d);

// Diameter of an American Wire Gauge number, mm: 0.127 · 92^((36 − gauge) / 39).
double awgDiameter(int gauge);
// The gauge (0 ... 46) whose diameter is nearest to `d` mm.
int nearestAwg(double d);

// ---- Frequency response -------------------------------------------------------------------

// Source resistance of the push-pull stage anode to anode, Ω: Rs = 2 · Ri / m, with the tube's
// internal resistance `ri` (Ω) and `tubesPerArm` tubes in parallel in each arm.
double sourceResistance(double ri, double tubesPerArm);

// The stage and transformer as the response sees them: the source Rs feeds the leakage
// inductance Ls in series, then the primary inductance L1 in parallel with the reflected load Raa.
struct ResponseModel {
    double rs = 0;  // Ω
    double raa = 0; // Ω
    double l1 = 0;  // H
    double ls = 0;  // H
};

// H(f) = Z / (Rs + j2πf·Ls + Z), Z = Raa ∥ j2πf·L1, divided by its mid-band value
// Raa / (Rs + Raa); f in Hz.
std::complex<double> response(const ResponseModel &model, double f);
// 20 · log10 |H(f)| of the normalised response, dB.
double responseDb(const ResponseModel &model, double f);

// Lower −3 dB corner, Hz: fL = (Rs · Raa / (Rs + Raa)) / (2π · L1).
double lowCorner(const ResponseModel &model);
// Upper −3 dB corner, Hz: fH = (Rs + Raa) / (2π · Ls).
double highCorner(const ResponseModel &model);

// ---- Windings, window and core ------------------------------------------------------------

// The whole turns the results window shows for a turns figure: nearest integer, ties to even.
long long shownTurns(double turns);

// Resistance at 20 °C of `lengthM` metres of copper of nominal diameter `nominalMm`, Ω.
double wireResistance(double lengthM, double nominalMm);

// Rms currents at full output power `pOut` (W): primary √(Pout / (η · Raa)) with the
// transformer efficiency `efficiency` as a fraction and Raa in Ω; secondary √(Pout / Rn), Ω.
double primaryCurrent(double pOut, double raa, double efficiency);
double secondaryCurrent(double pOut, double rn);

// Copper fill of the window: (n1 · π·d1² / 4 + n2 · π·d2² / 4) / (y · h · 100), with the
// nominal copper diameters d1, d2 in mm and the window y × h in cm.
double fillFactor(double n1, double d1, double n2, double d2, double yCm, double hCm);

enum class FillVerdict {
    Fits,       // k ≤ kFillFits
    Tight,      // kFillFits < k ≤ kFillLimit
    DoesNotFit, // k > kFillLimit (or not a number)
};
FillVerdict judgeFill(double k);

// Peak flux density at the lower band edge and full power, T:
// B = √2 · √(Pout · Raa / η) / (2π · Flow · n1 · a · b · 10⁻⁴), with Pout in W, Raa in Ω, η a
// fraction, Flow in Hz, n1 primary turns and the core a × b in cm.
double peakFlux(double pOut, double raa, double efficiency, double fLow, double n1, double aCm, double bCm);

enum class FluxVerdict {
    WithinLimit, // B ≤ kFluxLimit
    AboveLimit,  // B > kFluxLimit (or not a number)
};
FluxVerdict judgeFlux(double b);

// The JSON names of the verdicts: "fits", "tight", "does-not-fit"; "within-limit", "above-limit".
std::string_view verdictName(FillVerdict verdict);
std::string_view verdictName(FluxVerdict verdict);
// The verdicts in Ukrainian, for the windows and the sheet.
std::string_view verdictText(FillVerdict verdict);
std::string_view verdictText(FluxVerdict verdict);

// The two checks of a core from the figures a done transformer calculation leaves in the
// record (N1, N2, D1, D2, CoreA, CoreB, CoreY, CoreH, Pout, Raa, KkdTr, Flow): the nominal wires
// are the chosen standard sizes (the computed diameter where the table has none large enough),
// and the turns are the whole turns shown.
struct CoreCheck {
    double fill = 0; // fraction of the window
    FillVerdict fillVerdict = FillVerdict::DoesNotFit;
    double bPeak = 0; // T
    FluxVerdict fluxVerdict = FluxVerdict::AboveLimit;
};
CoreCheck checkCore(const TStageData &stage);

// ---- The whole analysis -------------------------------------------------------------------

struct Winding {
    long long turns = 0;                 // whole turns as shown
    long long halves[2] = {0, 0};        // the primary's two halves (the secondary: turns and 0)
    double d = 0;                        // mm, computed diameter as the record holds it
    const EnamelledWire *wire = nullptr; // chosen standard size, nullptr beyond the table
    double nominal = 0;                  // mm, the chosen size's nominal diameter, else d
    int awg = 0;                         // nearest AWG to the nominal diameter
    double length = 0;                   // m, turns · Lw
    double resistance = 0;               // Ω at 20 °C
    double current = 0;                  // A rms at full power
    double loss = 0;                     // W at full power
};

struct OperatingPoint {
    double ua = 0; // V
    double ia = 0; // mA
};

// The load line on the Ia–Ua plane of one tube.
struct LoadLine {
    OperatingPoint a;         // (Ua min, Ia max)
    OperatingPoint b;         // (Ea, Ia min)
    OperatingPoint quiescent; // (Ea, Ia norm)
    double paMax = 0;         // W, the dissipation hyperbola Ua · Ia = Pa max
};
// The anode current on the dissipation hyperbola at `ua` V, mA.
double hyperbolaCurrent(double paMax, double ua);

struct DesignAnalysis {
    ResponseModel model;
    double fL = 0;    // Hz
    double fH = 0;    // Hz
    double fLow = 0;  // Hz, the required band Fнижн ... Fверх
    double fHigh = 0; // Hz
    LoadLine loadLine;
    Winding primary;
    Winding secondary;
    double copperLoss = 0; // W, both windings
    CoreCheck core;
};

// The analysis of the record as a done transformer calculation left it; nullopt when a figure
// it needs is not a finite positive number (a record no done calculation can leave).
std::optional<DesignAnalysis> analyseDesign(const TStageData &stage);

} // namespace analysis
