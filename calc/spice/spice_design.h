#pragma once

#include "calc/judge/judge.h"
#include "calc/stage_data.h"
#include "calc/transformer.h"
#include "calc/winding/winding_model.h"

#include <optional>
#include <string>
#include <vector>

// What a SPICE netlist of the output transformer is written from: the wound-transformer model's
// figures for a design (or for a judged transformer with what was measured on it), and the stage
// around it for the test bench. docs/spice-export.md describes the netlist.
namespace spice {

// One tap of the secondary, counted from its common end.
struct SecondaryTap {
    long long turns = 0;
    double resistance = 0; // Ω hot, from the common end to this tap
    bool analysed = false; // the tap the model analysed (the loudspeaker's): the subcircuit's pin 4
    std::string label;     // what the tap is, for the pin's comment: the judge's "відвід 2", a tapped
                           // design's "відвід 4 Ом"; empty for a design without loudspeaker taps
};

// The ultralinear screen taps: one on each half of the primary, the same turns from the centre tap.
struct ScreenTaps {
    double fraction = 0;      // the fraction asked for (the model's option)
    long long fromCentre = 0; // turns between the centre tap and each screen tap
};

// The transformer as the model gives it; every referred figure is referred to the whole primary.
struct TransformerFigures {
    CoreType kind = CoreType::ShShaped;
    long long n1 = 0;
    // The turns either side of the centre tap: n1/2 each on Ш (the model's tap lies half a turn off
    // a turn when n1 is odd), ⌊n1/2⌋ and the rest on Г/П (the two coils).
    double turnsA = 0, turnsB = 0;
    std::vector<SecondaryTap> taps; // ascending turns, one of them analysed
    // The screen taps when the model's option asks for them (nullopt: none). Each half is then two
    // sections, the centre tap to the screen tap and the screen tap to the anode.
    std::optional<ScreenTaps> screenTaps;
    double l1 = 0;                 // H, the primary with the secondary open
    double ls = 0;                 // H, the class-A leakage (both halves in series)
    double lsArmA = 0, lsArmB = 0; // H, the class-B leakage of each arm conducting alone
    double rArmA = 0, rArmB = 0;   // Ω hot, the two halves of the primary
    double c = 0;                  // F, the winding capacitance, across the load as the model places it
    bool l1Measured = false, lsMeasured = false, r1Measured = false, r2Measured = false;
    double temperature = 0; // °C, of the hot resistances
};

// The stage around the transformer in the test bench.
struct BenchStage {
    double riPerTube = 0; // Ω, the source resistance of one tube in use
    double m = 0;         // tubes per arm
    double rn = 0;        // Ω, the loudspeaker
    winding::AmpClass ampClass = winding::AmpClass::AB;
    winding::Arm classBArm = winding::Arm::A; // the arm of the class-B limit curve (the worse one)
    double fLow = 0, fHigh = 0;               // Hz, the required band
    // Hz, where the bench reads the passband level: the model's own search centre of each curve.
    double centreA = 0, centreB = 0;
};

// The netlist's elements, computed from the figures (docs/spice-export.md, "Leakage"): magnetising
// inductors of the two halves and of each secondary segment in the ratio of the turns squared,
// coupled by 1; the leakage as far as it goes in one inductor behind them in the secondary's common
// lead (where the model's network has it), the rest, which only the class-B arms need, in two
// inductors in the anode leads coupled by ±1; the hot resistances in series; the winding capacitance
// across the analysed tap.
struct TransformerElements {
    double magnetising = 0;           // H, referred to the whole primary: L1 less the class-A leakage before it
    double lmA = 0, lmB = 0;          // H, the magnetising inductors of the two halves
    std::vector<double> lmSecondary;  // H, of each secondary segment (between consecutive taps)
    std::vector<double> rSecondary;   // Ω, of each secondary segment
    double leakSecondaryReferred = 0; // H, the leakage behind the magnetising inductance, referred
    double leakSecondary = 0;         // H, its inductor in the secondary's common lead
    double leakA = 0, leakB = 0;      // H, the anode leads' inductors (0: none)
    double leakCoupling = 1;          // their coupling: +1 or −1
    double cSecondary = 0;            // F, across the analysed tap: C·(n1/n2)²

    // With screen taps, each half as two sections: 1 from the centre tap to the screen tap, 2 from
    // the screen tap to the anode, their magnetising inductances in the ratio of their turns squared
    // (the two sum to less than the half's: they are coupled), the half's resistance shared by
    // turns. The leakage stays in the anode leads.
    struct ScreenSections {
        double lmA1 = 0, lmA2 = 0, lmB1 = 0, lmB2 = 0; // H
        double rA1 = 0, rA2 = 0, rB1 = 0, rB2 = 0;     // Ω
    };
    std::optional<ScreenSections> screen;
};

// The elements, or nullopt when the figures give no passive network (a figure not positive, the
// leakage form not positive definite, the leakage not below L1, or a screen tap not strictly inside
// both halves).
std::optional<TransformerElements> transformerElements(const TransformerFigures &figures);

struct SpiceDesign {
    std::string title;                    // the first line, without "* "
    std::vector<std::string> description; // comment lines naming the design and the options
    TransformerFigures transformer;
    TransformerElements elements;
    BenchStage stage;
};

// Why no netlist can be written.
enum class Refusal {
    NoDesign,    // the record lacks a figure the model needs
    NoScheme,    // the interleave cannot be wound: the model gives no figures
    NotPhysical, // the figures give no passive network (see transformerElements())
};

struct DesignOutcome {
    std::optional<SpiceDesign> design;
    std::optional<Refusal> refusal; // set when design is not
};

// The analysis window's design: the model of `input` on a core of `kind` with `options`. With the
// option `taps`, every loudspeaker tap (the design's Rn tap analysed), each with its resistance by
// the wound secondary (docs/spice-export.md).
DesignOutcome designFromAnalysis(const winding::WindingInput &input, CoreType kind,
                                 const winding::WindingOptions &options);
// The same from a done transformer calculation's record.
DesignOutcome designFromAnalysis(const TStageData &record, CoreType kind, const winding::WindingOptions &options);

// A judged transformer: the judgement's scheme (as wound, or n = 1 when the interleave is not
// known) with its tap in use, what was measured on it, and every tap of its secondary.
DesignOutcome designFromJudgement(const judge::Entry &entry, const judge::Judgement &judgement,
                                  const winding::WindingOptions &options);

} // namespace spice
