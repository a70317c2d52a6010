#include "calc/spice/spice_design.h"

#include "calc/spice/design_description.h"
#include "calc/spice/spice_number.h"
#include "calc/winding/copper.h"
#include "calc/winding/leakage.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace spice {

namespace {

using winding::Arm;

bool positive(double x)
{
    return std::isfinite(x) && x > 0;
}

// The model's figures of a result whose scheme can be wound; the taps are the caller's.
std::optional<TransformerFigures> figuresOf(const winding::WindingResult &r, long long n1, CoreType kind,
                                            const winding::WindingOptions &o)
{
    if (!r.scheme.valid || !r.response || !r.primary || !r.secondary || !r.capacitance || !r.lsPredicted)
        return std::nullopt;
    const winding::Network &net = r.response->network;
    TransformerFigures t;
    t.kind = kind;
    t.n1 = n1;
    // The centre tap where the model puts it: n1/2 on Ш, the coil boundary ⌊n1/2⌋ on Г/П.
    t.turnsA = kind == CoreType::ShShaped ? static_cast<double>(n1) / 2 : static_cast<double>(n1 / 2);
    t.turnsB = static_cast<double>(n1) - t.turnsA;
    t.l1 = net.l1;
    t.ls = net.ls;
    t.c = net.c;
    t.temperature = o.temperature;

    // Each arm conducting alone, as the model's class-B limit takes it: a measured Ls scales both
    // arms' leakage in its proportion, a measured R1 both arms' resistance.
    const double lsScale = *r.lsPredicted > 0 ? net.ls / *r.lsPredicted : 1;
    const double predictedR1 = winding::wireResistance20(o.rho20, r.primary->length, r.primary->wire);
    const double r1Scale = predictedR1 > 0 ? r.primary->r20 / predictedR1 : 1;
    const auto arm = [&](Arm which, double &leakage, double &resistance) {
        const winding::ArmLeakage a = winding::armLeakage(r.layout, n1, kind, which);
        leakage = a.ls * lsScale;
        resistance = winding::hotResistance(winding::wireResistance20(o.rho20, a.length, r.primary->wire) * r1Scale,
                                            o.alpha, o.temperature);
    };
    arm(Arm::A, t.lsArmA, t.rArmA);
    arm(Arm::B, t.lsArmB, t.rArmB);
    if (o.ul && r.ulTaps && !r.ulTaps->empty())
        t.screenTaps = ScreenTaps{*o.ul, r.ulTaps->front().fromCentre};
    return t;
}

// The stage of the bench around a result with a response.
BenchStage stageOf(const winding::WindingResult &r, double m, double rn, const winding::WindingOptions &o, double fLow,
                   double fHigh)
{
    BenchStage s;
    s.riPerTube = r.response->ri;
    s.m = m;
    s.rn = rn;
    s.ampClass = o.ampClass;
    s.fLow = fLow;
    s.fHigh = fHigh;
    s.centreA = winding::searchCentre(r.response->network);
    if (r.response->classB && r.response->networkB) {
        s.classBArm = r.response->classB->arm.value_or(Arm::A);
        s.centreB = winding::searchCentre(*r.response->networkB);
    }
    return s;
}

// The hot resistance of the whole wound secondary (every parallel section's full turns at the
// section's own mean turn, as the model lays it out), scaled as the model's Rn part is when R2 was
// measured; nullopt when the scheme gives no secondary section.
std::optional<double> woundSecondaryResistance(const winding::WindingResult &r, const winding::WindingOptions &o)
{
    double whole = 0, part = 0;
    for (const auto *sections : {&r.scheme.sections, &r.scheme.sections2})
        if (*sections)
            for (const winding::SectionResult &s : **sections)
                if (s.winding == winding::Role::Secondary)
                    whole +=
                        static_cast<double>(s.strands) / winding::sectionResistance20(o.rho20, s.turns, s.mlt, s.wire);
    for (const winding::SecondarySectionResult &s : r.secondary->sections)
        part += 1 / s.r20;
    if (!positive(whole) || !positive(part))
        return std::nullopt;
    const double measuredScale = r.secondary->r20 * part; // 1 unless R2 was measured
    return winding::hotResistance(measuredScale / whole, o.alpha, o.temperature);
}

// The loudspeaker taps of a tapped design, ascending turns, each named by its loudspeaker: the
// design's Rn tap carries the model's resistance, the whole wound secondary its own (above), a tap
// below the Rn tap its share by turns of the Rn tap's, a tap between them its share by turns of
// the turns above the Rn tap. Empty when the design has no taps.
std::vector<SecondaryTap> loudspeakerTaps(const winding::WindingResult &r, long long n2,
                                          const winding::WindingOptions &o)
{
    if (!r.taps || r.taps->empty())
        return {};
    const std::optional<double> woundR = woundSecondaryResistance(r, o);
    if (!woundR)
        return {};
    std::map<long long, std::string> labels;
    long long whole = n2;
    for (const winding::SecondaryTapResult &t : *r.taps) {
        std::string &label = labels[t.turns];
        label += (label.empty() ? "відвід " : ", ") + roundedNumber(t.rn) + " Ом";
        whole = std::max(whole, t.turns);
    }
    const double rAnalysed = r.secondary->r;
    const double rWhole = whole > n2 ? *woundR : rAnalysed;
    std::vector<SecondaryTap> taps;
    for (const auto &[turns, label] : labels) {
        SecondaryTap tap;
        tap.turns = turns;
        tap.analysed = turns == n2;
        tap.label = label;
        if (tap.analysed)
            tap.resistance = rAnalysed;
        else if (turns == whole)
            tap.resistance = rWhole;
        else if (turns < n2)
            tap.resistance = rAnalysed * static_cast<double>(turns) / static_cast<double>(n2);
        else
            tap.resistance =
                rAnalysed + (rWhole - rAnalysed) * static_cast<double>(turns - n2) / static_cast<double>(whole - n2);
        taps.push_back(tap);
    }
    return taps;
}

DesignOutcome refused(Refusal why)
{
    DesignOutcome out;
    out.refusal = why;
    return out;
}

DesignOutcome finished(SpiceDesign design)
{
    const std::optional<TransformerElements> elements = transformerElements(design.transformer);
    if (!elements)
        return refused(Refusal::NotPhysical);
    design.elements = *elements;
    DesignOutcome out;
    out.design = std::move(design);
    return out;
}

} // namespace

std::optional<TransformerElements> transformerElements(const TransformerFigures &t)
{
    const double n1 = static_cast<double>(t.n1);
    const bool figuresPositive = t.n1 > 0 && positive(t.turnsA) && positive(t.turnsB) && positive(t.l1) &&
                                 positive(t.ls) && positive(t.lsArmA) && positive(t.lsArmB) && positive(t.rArmA) &&
                                 positive(t.rArmB) && std::isfinite(t.c) && t.c >= 0 && !t.taps.empty();
    if (!figuresPositive)
        return std::nullopt;
    const auto analysed = std::find_if(t.taps.begin(), t.taps.end(), [](const SecondaryTap &s) { return s.analysed; });
    if (analysed == t.taps.end())
        return std::nullopt;

    TransformerElements e;
    // The leakage, as a 2 × 2 form on the two halves' currents (actual henries): an arm conducting
    // alone sees G_AA (or G_BB), referred to the whole primary by (n1/turns)²; both in series
    // (class A) see G_AA + G_BB + 2·G_AB = Ls.
    const double sA = t.turnsA / n1, sB = t.turnsB / n1;
    const double gA = t.lsArmA * sA * sA, gB = t.lsArmB * sB * sB;
    const double gAB = (t.ls - gA - gB) / 2;
    const double det = gA * gB - gAB * gAB;
    if (!(det > 0))
        return std::nullopt;
    // As much of it as the form allows behind the magnetising inductance, on the secondary side, as
    // the model's network has it: the largest l with G − l·s·sᵀ still positive semidefinite, s the
    // halves' turns over n1 (the primary ampere-turns a secondary current balances), l = 1/(sᵀG⁻¹s).
    e.leakSecondaryReferred = det / (sA * sA * gB - 2 * sA * sB * gAB + sB * sB * gA);
    // The rest is of rank one, p·pᵀ: two inductors p_A², p_B² in the anode leads coupled by ±1.
    const double pA = std::max(0.0, gA - e.leakSecondaryReferred * sA * sA);
    const double pB = std::max(0.0, gB - e.leakSecondaryReferred * sB * sB);
    const double pAB = gAB - e.leakSecondaryReferred * sA * sB;
    // A lead whose share vanishes (to rounding) gets no inductor.
    const double negligible = 1e-12 * (gA + gB);
    e.leakA = pA > negligible ? pA : 0;
    e.leakB = pB > negligible ? pB : 0;
    e.leakCoupling = pAB < 0 ? -1 : 1;
    // The magnetising inductance: the rest of L1 once the primary-side leakage of class A is in
    // series, so that the primary with the secondary open shows L1, as an LCR meter would.
    const double primarySide = e.leakA + e.leakB + 2 * e.leakCoupling * std::sqrt(e.leakA * e.leakB);
    e.magnetising = t.l1 - primarySide;
    if (!(e.magnetising > 0))
        return std::nullopt;
    const auto magnetising = [&](double turns) { return e.magnetising * (turns / n1) * (turns / n1); };
    e.lmA = magnetising(t.turnsA);
    e.lmB = magnetising(t.turnsB);
    if (t.screenTaps) {
        const double inner = static_cast<double>(t.screenTaps->fromCentre);
        if (!(inner > 0 && inner < t.turnsA && inner < t.turnsB))
            return std::nullopt;
        TransformerElements::ScreenSections s;
        s.lmA1 = magnetising(inner);
        s.lmA2 = magnetising(t.turnsA - inner);
        s.lmB1 = magnetising(inner);
        s.lmB2 = magnetising(t.turnsB - inner);
        s.rA1 = t.rArmA * inner / t.turnsA;
        s.rA2 = t.rArmA - s.rA1;
        s.rB1 = t.rArmB * inner / t.turnsB;
        s.rB2 = t.rArmB - s.rB1;
        e.screen = s;
    }
    long long below = 0;
    double rBelow = 0;
    for (const SecondaryTap &tap : t.taps) {
        const long long turns = tap.turns - below;
        const double r = tap.resistance - rBelow;
        if (turns <= 0 || !positive(r))
            return std::nullopt;
        e.lmSecondary.push_back(magnetising(static_cast<double>(turns)));
        e.rSecondary.push_back(r);
        below = tap.turns;
        rBelow = tap.resistance;
    }
    const double ratio = n1 / static_cast<double>(analysed->turns);
    e.leakSecondary = e.leakSecondaryReferred / (ratio * ratio);
    e.cSecondary = t.c * ratio * ratio;
    return e;
}

DesignOutcome designFromAnalysis(const winding::WindingInput &in, CoreType kind, const winding::WindingOptions &o)
{
    const winding::WindingResult r = winding::analyseWinding(in, kind, o);
    std::optional<TransformerFigures> figures = figuresOf(r, in.n1, kind, o);
    if (!figures)
        return refused(Refusal::NoScheme);
    figures->l1Measured = in.measuredL1.has_value();
    figures->lsMeasured = in.measuredLs.has_value();
    figures->r1Measured = in.measuredR1.has_value();
    figures->r2Measured = in.measuredR2.has_value();
    figures->taps = loudspeakerTaps(r, in.n2, o);
    if (figures->taps.empty())
        figures->taps.push_back({in.n2, r.secondary->r, true, {}});
    SpiceDesign design;
    design.transformer = std::move(*figures);
    design.stage = stageOf(r, in.m, in.rn, o, in.fLow, in.fHigh);
    design.title = analysisTitle(kind);
    design.description = analysisDescription(in, kind, o, r);
    return finished(std::move(design));
}

DesignOutcome designFromAnalysis(const TStageData &record, CoreType kind, const winding::WindingOptions &options)
{
    const std::optional<winding::WindingInput> in = winding::windingInputFromRecord(record);
    if (!in)
        return refused(Refusal::NoDesign);
    return designFromAnalysis(*in, kind, options);
}

DesignOutcome designFromJudgement(const judge::Entry &entry, const judge::Judgement &j,
                                  const winding::WindingOptions &o)
{
    winding::WindingOptions used = o;
    used.interfaces = j.scheme.n;
    const winding::WindingResult &r = j.scheme.result;
    std::optional<TransformerFigures> figures = figuresOf(r, entry.n1, entry.kind, used);
    if (!figures || j.taps.empty() || j.tapInUse >= j.taps.size())
        return refused(Refusal::NoScheme);
    figures->l1Measured = entry.l1.has_value();
    figures->lsMeasured = entry.ls.has_value();
    figures->r1Measured = entry.r1.has_value();
    figures->r2Measured = entry.r2.has_value();

    // Every tap once, ascending; the tap in use carries the model's resistance, the whole secondary
    // the model's with the whole winding, a tap between them its share by turns (below the tap in
    // use, in proportion to its turns).
    const long long analysed = j.taps[j.tapInUse].turns;
    const long long whole =
        std::max_element(j.taps.begin(), j.taps.end(), [](const judge::Tap &a, const judge::Tap &b) {
            return a.turns < b.turns;
        })->turns;
    const double rAnalysed = r.secondary->r;
    const double rWhole = j.scheme.build.secondary
                              ? j.scheme.build.secondary->r
                              : rAnalysed * static_cast<double>(whole) / static_cast<double>(analysed);
    std::map<long long, std::string> labels;
    for (std::size_t i = 0; i < j.taps.size(); ++i) {
        std::string &label = labels[j.taps[i].turns];
        label += (label.empty() ? "відвід " : ", ") + std::to_string(i + 1);
    }
    for (const auto &[turns, label] : labels) {
        SecondaryTap tap;
        tap.turns = turns;
        tap.analysed = turns == analysed;
        tap.label = label;
        if (turns <= analysed)
            tap.resistance = rAnalysed * static_cast<double>(turns) / static_cast<double>(analysed);
        else
            tap.resistance = rAnalysed + (rWhole - rAnalysed) * static_cast<double>(turns - analysed) /
                                             static_cast<double>(whole - analysed);
        figures->taps.push_back(tap);
    }
    for (SecondaryTap &tap : figures->taps)
        if (tap.analysed)
            tap.resistance = rAnalysed; // exactly the model's, not through the proportion

    SpiceDesign design;
    design.transformer = std::move(*figures);
    design.stage = stageOf(r, entry.stage.m, entry.stage.rn, used, entry.stage.fLow, entry.stage.fHigh);
    design.title = judgementTitle(entry.kind);
    design.description = judgementDescription(entry, j, used);
    return finished(std::move(design));
}

} // namespace spice
