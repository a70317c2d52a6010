#pragma once

#include "calc/spice/spice_design.h"
#include "calc/tube/tube_model.h"

#include <optional>
#include <string>
#include <string_view>

// The whole push-pull output stage as a netlist that runs as it stands in ngspice -b and keeps to
// the syntax LTspice reads too (docs/spice-export.md, "The output stage"): both arms' tubes as
// behavioural sources of the tube model's equations, the bias, B+ (and the screen supply), the
// output transformer, the loudspeaker; a transient run with a Fourier analysis of the loudspeaker's
// voltage at the drive of the tube analysis, and a small-signal AC analysis at the operating point.
namespace spice {

// Which transformer the stage holds.
enum class StageTransformer {
    Designed, // the design's own subcircuit VALVORIX_OT: its winding resistances, leakage, L1 and C
    Ideal,    // VALVORIX_IDEAL_OT, presenting exactly the tube analysis's Raa: the tube model's own
              // assumption, to compare the simulator's figures with the program's
};

struct StageOptions {
    StageTransformer transformer = StageTransformer::Designed;
    double frequency = 1000; // Hz, of the sine on the grids and of the Fourier analysis
};

// The largest number of tubes per arm the netlist writes out one by one.
inline constexpr int kMaxTubesPerArm = 16;
// The transient run: this many periods, the last two saved, the Fourier analysis on the last.
inline constexpr int kTransientPeriods = 20;
inline constexpr int kStepsPerPeriod = 256; // the printing step; the largest internal step is half of it
// The small-signal sweep, Hz, points per decade.
inline constexpr double kStageAcFromHz = 1;
inline constexpr double kStageAcToHz = 1e5;
inline constexpr int kStageAcPointsPerDecade = 20;
// With the designed transformer, a capacitor from each anode to ground (F): the leakage in the anode
// leads would otherwise leave the anode of a cut-off tube on an inductor and a current source alone,
// and ngspice's transient run breaks off there ("timestep too small") when the two leads' leakage is
// coupled by +1 (a P–S winding with screen taps). 100 pF is 1.6 MΩ at 1 kHz, the frequency of the
// runs, and moves their figures by some 10⁻⁴; 1 pF would let the run through too, but it rings with
// the leakage at some 2 MHz, which takes ngspice a hundred times as long and moves P by 1 %.
inline constexpr double kAnodeCapacitance = 1e-10;

// Why no stage netlist is written.
enum class StageRefusal {
    TubeRefused,         // the tube analysis refused its request
    NoModel,             // the tube has no model
    NoSimulation,        // the program's own cycle is not there (no cathode bias found, no solution)
    TubesNotWhole,       // m is not a whole number of tubes from 1 to kMaxTubesPerArm
    ScreenTapsElsewhere, // the design's screen taps are at another fraction than the stage's
    ScreenTapsNotWound,  // the stage's screen taps fall on the centre tap or an anode of this primary
    BadFrequency,        // the frequency is not a positive finite number
};

// The refusal's key ("tube-refused", …) for the JSON, and its text in Ukrainian for the builder
// ("для цієї лампи немає моделі").
std::string_view stageRefusalName(StageRefusal refusal);
std::string stageRefusalText(StageRefusal refusal);

struct StageOutcome {
    std::optional<std::string> netlist;
    std::optional<StageRefusal> refusal; // set when netlist is not
};

// The stage of `tube` (an analysis with its model and its simulation at the request's drive and
// bias) with the transformer of `design` (designFromAnalysis() or designFromJudgement(); for an
// ultralinear stage without screen taps of its own they are put at the stage's fraction as the
// winding model puts them). Ea is held between anode and cathode as the tube model holds it: in
// cathode bias B+ (and the screen supply) stand higher by the cathode's voltage with signal, and the
// bypass capacitors start there (.ic). The loudspeaker is the design's Rn on its hot end.
StageOutcome stageNetlist(const tube::TubeAnalysis &tube, const SpiceDesign &design, const StageOptions &options = {});

// The cathode bypass capacitor per tube (F): the smallest of 1, 2, 5 × 10ᵏ F whose reactance at
// `frequency` (Hz) is at most a thousandth of `rk` (Ω), so the cathode is bypassed as the model has it.
double bypassCapacitor(double rk, double frequency);

} // namespace spice
