#pragma once

#include "calc/judge/judge_fields.h"
#include "calc/winding/winding_model.h"

#include <optional>
#include <string_view>
#include <vector>

// Judging a transformer the builder already has: the wound-transformer model run the other way
// round, from the turns and wires as wound (and what an LCR meter measured) to what the
// transformer will do with the stage, with one verdict per requirement.
namespace judge {

// One secondary tap with the loudspeaker Rn on it.
struct Tap {
    long long turns = 0;
    double ktr = 0;           // turns ratio n1/n2
    double raa = 0;           // Ω, the anode-to-anode load it gives: Ktr²·Rn
    double rnForStageRaa = 0; // Ω, the loudspeaker that would give the stage's Raa: Raa/Ktr²
};

// A figure that an LCR meter may have measured.
struct Quantity {
    double value = 0;
    bool measured = false;
};

// A requirement's verdict.
enum class Verdict {
    Met,              // "met"
    Near,             // "near": the load within 25 % but not 10 % (the window shows it amber)
    NotMet,           // "not-met"
    MetIfInterleaved, // "met-if-interleaved": the band, interleave unknown: missed at n = 1, met with
                      // the most interleaved scheme the window holds
};
std::string_view verdictName(Verdict verdict);

// The load is "met" within this fraction of the stage's Raa and "near" within the second: a
// push-pull stage's power and distortion change little for a load 10 % off, noticeably at 25 %
// (standard practice; no excerpt at hand).
inline constexpr double kLoadMet = 0.10;
inline constexpr double kLoadNear = 0.25;

// The model for one interleave.
struct Scheme {
    int n = 0;
    winding::WindingResult result; // with the tap in use: L1, Ls, C, response, copper, flux
    winding::WindingResult build;  // with the whole secondary on the bobbin: the build check
};

struct Verdicts {
    Verdict load = Verdict::NotMet;        // the tap in use against the stage's Raa
    Verdict powerAtFlow = Verdict::NotMet; // the flux at Flow and the stage's full drive
    Verdict band = Verdict::NotMet;        // Flow … Fhigh within −3 dB on every curve shown
    Verdict copper = Verdict::NotMet;      // predicted efficiency against the stage's
    winding::BuildVerdict build = winding::BuildVerdict::DoesNotFit; // plausibility of the entries
};

struct Judgement {
    double stageRaa = 0;                  // Ω, the load the stage needs
    double stageFLow = 0, stageFHigh = 0; // Hz, the required band
    std::vector<Tap> taps;
    std::size_t tapInUse = 0;                 // the tap whose Raa is nearest the stage's (by ratio)
    double lm = 0, lw = 0;                    // cm, the method's magnetic path and mean turn of the core
    double l1Required = 0, lsRequired = 0;    // H, what the method asks of the stage
    std::optional<double> d1FromR1, d2FromR2; // mm, a diameter estimated from a measured resistance
    bool interfacesKnown = false;
    Scheme scheme;                               // as wound; "не знаю": n = 1
    std::optional<Scheme> interleaved;           // "не знаю": the most interleaved scheme (n > 1) that fits
    Quantity l1, ls, c;                          // H, H, F of `scheme`
    bool r1Measured = false, r2Measured = false; // the resistances come from the entry's R1, R2
    double bLimit = 0;                           // T
    double pMaxAtFlow = 0;                       // W, the largest output at Flow with the flux at the limit
    double fMinAtFullPower = 0;                  // Hz, the lowest frequency of full drive within the limit
    Verdicts verdicts;
};

// The judgement of an entry with the model's options (the interface count of `options` is
// ignored: the entry's count, or the "не знаю" pair, is used).
Judgement judgeTransformer(const Entry &entry, const winding::WindingOptions &options);

} // namespace judge
