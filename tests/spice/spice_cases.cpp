#include "tests/spice/spice_cases.h"

#include "calc/stage_check.h"
#include "calc/transformer.h"
#include "calc/winding/copper.h"
#include "tests/support/worked_record.h"

#include <stdexcept>
#include <variant>

namespace spicetest {

namespace {

// A design's record after both windows' "Далі>": the first window's fourteen texts and the
// transformer window's six, with a decimal comma.
TStageData designRecord(const std::array<std::string, kStageFieldCount> &stage,
                        const std::array<std::string, kTransformerFieldCount> &core, CoreType kind)
{
    TStageData record;
    StageCheckInput check;
    check.edits = stage;
    const StageCheckResult passed = runStageCheck(check, record);
    if (passed.verdict != StageVerdict::Passed)
        throw std::logic_error("the stage check does not pass");
    TransformerInput transformer;
    transformer.core = kind;
    transformer.edits = core;
    for (const UiEffect &e : passed.effects)
        if (e.kind == UiEffect::Kind::SetText && e.target == UiTarget(TransformerText::RequiredArea))
            transformer.requiredArea = e.text;
    if (runTransformerCalculation(transformer, record).outcome != TransformerOutcome::Done)
        throw std::logic_error("the transformer is not calculated");
    return record;
}

// Pentodes, one per arm, 8 Ω, on Ш25×50.
TStageData designA()
{
    return designRecord({"30", "400", "30", "20000", "8", "85", "1", "-38", "30", "22000", "60", "230", "20", "50"},
                        {"2,5", "5", "1,25", "3,75", "120", "85"}, CoreType::ShShaped);
}

spice::SpiceDesign written(const spice::DesignOutcome &outcome, const std::string &name)
{
    if (!outcome.design)
        throw std::logic_error("no netlist for " + name);
    return *outcome.design;
}

Case analysisCase(const std::string &name, const winding::WindingInput &in, CoreType kind,
                  const winding::WindingOptions &options)
{
    Case c{name,
           written(spice::designFromAnalysis(in, kind, options), name),
           winding::analyseWinding(in, kind, options),
           kind,
           {}};
    c.secondaryResistances.emplace_back(c.model.secondary->turns, c.model.secondary->r);
    return c;
}

Case recordCase(const std::string &name, const TStageData &record, CoreType kind,
                const winding::WindingOptions &options)
{
    return analysisCase(name, *winding::windingInputFromRecord(record), kind, options);
}

// The resistance (Ω hot) from the common end to each loudspeaker tap, as docs/spice-export.md gives
// it: the design's Rn tap the model's R2; the whole wound secondary every parallel section's full
// turns at the section's mean turn, in parallel; a tap below the Rn tap its share by turns of the
// Rn tap's, one between them its share by turns of the turns above it.
std::vector<std::pair<long long, double>> tapResistances(const winding::WindingResult &m, long long n2,
                                                         const winding::WindingOptions &o)
{
    double conductance = 0;
    long long whole = 0;
    for (const auto *sections : {&m.scheme.sections, &m.scheme.sections2})
        if (*sections)
            for (const winding::SectionResult &s : **sections)
                if (s.winding == winding::Role::Secondary) {
                    conductance +=
                        static_cast<double>(s.strands) / winding::sectionResistance20(o.rho20, s.turns, s.mlt, s.wire);
                    whole = s.turns;
                }
    const double rn = m.secondary->r;
    const double rWhole = winding::hotResistance(1 / conductance, o.alpha, o.temperature);
    std::vector<std::pair<long long, double>> out;
    for (const winding::SecondaryTapResult &t : *m.taps) {
        const auto turns = static_cast<double>(t.turns);
        if (t.turns == n2)
            out.emplace_back(t.turns, rn);
        else if (t.turns == whole)
            out.emplace_back(t.turns, rWhole);
        else if (t.turns < n2)
            out.emplace_back(t.turns, rn * turns / static_cast<double>(n2));
        else
            out.emplace_back(t.turns,
                             rn + (rWhole - rn) * (turns - static_cast<double>(n2)) / static_cast<double>(whole - n2));
    }
    return out;
}

Case tappedCase(const std::string &name, double rn, CoreType kind, winding::WindingOptions options)
{
    const winding::WindingInput in = *winding::windingInputFromRecord(workedRecord(kind, rn));
    Case c = analysisCase(name, in, kind, options);
    c.secondaryResistances = tapResistances(c.model, in.n2, options);
    return c;
}

void set(judge::EntryTexts &t, judge::Field f, std::string text)
{
    t[static_cast<std::size_t>(f)] = std::move(text);
}

Case judgedCase(const std::string &name, const judge::EntryTexts &texts)
{
    const judge::Entry entry = entryOf(texts);
    const judge::Judgement j = judge::judgeTransformer(entry, {});
    Case c{name, written(spice::designFromJudgement(entry, j, {}), name), j.scheme.result, entry.kind, {}};
    c.secondaryResistances.emplace_back(j.scheme.result.secondary->turns, j.scheme.result.secondary->r);
    if (j.scheme.build.secondary->turns != j.scheme.result.secondary->turns)
        c.secondaryResistances.emplace_back(j.scheme.build.secondary->turns, j.scheme.build.secondary->r);
    return c;
}

} // namespace

TStageData workedRecord(CoreType kind, std::optional<double> rn)
{
    TStageData s = worked::calculatedRecord();
    if (kind == CoreType::ShShaped && !rn)
        return s;
    TStageData g;
    g.Pout = s.Pout, g.Ea = s.Ea, g.Flow = s.Flow, g.Fhigh = s.Fhigh, g.Rn = s.Rn, g.Kkd = s.Kkd, g.M = s.M,
    g.Uc1 = s.Uc1, g.PaMax = s.PaMax, g.Ri = s.Ri, g.UaMin = s.UaMin, g.IaMax = s.IaMax, g.IaMin = s.IaMin,
    g.IaNorm = s.IaNorm;
    if (rn)
        g.Rn = *rn;
    TransformerInput in;
    in.core = kind;
    in.requiredArea = std::string(worked::kRequiredArea);
    in.edits = worked::coreTexts(',');
    if (runTransformerCalculation(in, g).outcome != TransformerOutcome::Done)
        throw std::logic_error("the worked stage is not calculated on this core");
    return g;
}

judge::EntryTexts workedEntryTexts()
{
    judge::EntryTexts t;
    for (const judge::FirstWindowField &f : judge::kFromFirstWindow)
        set(t, f.field, std::string(worked::kStage[static_cast<std::size_t>(f.edit - 1)].text));
    set(t, judge::Field::CoreA, std::string(worked::text("CoreA")));
    set(t, judge::Field::CoreB, std::string(worked::text("CoreB")));
    set(t, judge::Field::CoreY, std::string(worked::text("CoreY")));
    set(t, judge::Field::CoreH, std::string(worked::text("CoreH")));
    set(t, judge::Field::N1, std::string(worked::textOf(worked::kShResults, "n1")));
    set(t, judge::Field::N2, std::string(worked::textOf(worked::kShResults, "n2")));
    set(t, judge::Field::D1, std::string(worked::textOf(worked::kShResults, "d1")));
    set(t, judge::Field::D2, std::string(worked::textOf(worked::kShResults, "d2")));
    set(t, judge::Field::Interfaces, "1");
    return t;
}

judge::Entry entryOf(const judge::EntryTexts &texts, CoreType kind)
{
    const auto read = judge::readJudgeEntry(texts, kind, ',');
    if (const auto *error = std::get_if<judge::FieldError>(&read))
        throw std::logic_error("refused " + judge::commandLineMessage(*error));
    return std::get<judge::Entry>(read);
}

std::vector<Case> designCases()
{
    std::vector<Case> cases;
    const TStageData worked = workedRecord();
    cases.push_back(recordCase("worked example, automatic (n = 1), class AB", worked, CoreType::ShShaped, {}));
    for (int n = 2; n <= 6; ++n) {
        winding::WindingOptions o;
        o.interfaces = n;
        cases.push_back(recordCase("worked example, n = " + std::to_string(n), worked, CoreType::ShShaped, o));
    }
    winding::WindingOptions screens;
    screens.ul = 0.43;
    cases.push_back(recordCase("worked example, ultralinear screen taps 43 %", worked, CoreType::ShShaped, screens));
    winding::WindingOptions classA;
    classA.ampClass = winding::AmpClass::A;
    cases.push_back(recordCase("worked example, class A", worked, CoreType::ShShaped, classA));

    cases.push_back(recordCase("8 Ω design, defaults (n = 1, does not fit)", designA(), CoreType::ShShaped, {}));
    winding::WindingOptions ultralinear;
    ultralinear.grade = 1;
    ultralinear.ri = 2500;
    ultralinear.steel = winding::Steel::ColdRolledNo;
    cases.push_back(recordCase("8 Ω design, grade 1, Ri 2.5 kΩ (n = 2, class B misses)", designA(), CoreType::ShShaped,
                               ultralinear));

    const TStageData gp = workedRecord(CoreType::GOrPShaped);
    cases.push_back(recordCase("worked stage on Г/П", gp, CoreType::GOrPShaped, {}));
    winding::WindingInput odd = *winding::windingInputFromRecord(gp);
    ++odd.n1; // the two coils differ by a turn
    cases.push_back(analysisCase("worked stage on Г/П, odd primary", odd, CoreType::GOrPShaped, {}));
    winding::WindingOptions gp2;
    gp2.interfaces = 2;
    cases.push_back(recordCase("worked stage on Г/П, n = 2", gp, CoreType::GOrPShaped, gp2));

    // A primary inductance so large that the lower corner falls below the sweep: neither the model nor
    // ngspice finds it.
    winding::WindingInput huge = *winding::windingInputFromRecord(worked);
    huge.measuredL1 = 1e6;
    cases.push_back(analysisCase("worked example, L1 measured 1 MH (no lower corner)", huge, CoreType::ShShaped, {}));

    winding::WindingOptions noSource;
    noSource.ri = 0;
    cases.push_back(recordCase("worked example, Ri 0 (no source resistance)", worked, CoreType::ShShaped, noSource));

    // Loudspeaker taps: every other tap a pin of its own, the Rn tap analysed as before.
    winding::WindingOptions taps;
    taps.taps = {4, 8, 16};
    taps.ul = 0.43;
    cases.push_back(tappedCase("worked stage at 8 Ω, taps 4, 8, 16 Ω, screen taps 43 %", 8, CoreType::ShShaped, taps));
    taps = {};
    taps.taps = {8, 16};
    cases.push_back(tappedCase("worked stage at 8 Ω, taps 8, 16 Ω", 8, CoreType::ShShaped, taps));
    taps.taps = {2, 4, 8};
    cases.push_back(tappedCase("worked stage at 8 Ω, taps 2, 4, 8 Ω (Rn the largest)", 8, CoreType::ShShaped, taps));
    taps.taps = {4, 8, 16};
    cases.push_back(tappedCase("worked stage on Г/П at 4 Ω, taps 4, 8, 16 Ω", 4, CoreType::GOrPShaped, taps));

    judge::EntryTexts measured = workedEntryTexts();
    set(measured, judge::Field::N2b, "172");
    set(measured, judge::Field::N2c, "344");
    set(measured, judge::Field::L1, "18");
    set(measured, judge::Field::Ls, "0,035");
    set(measured, judge::Field::R1, "290");
    set(measured, judge::Field::R2, "12");
    cases.push_back(judgedCase("judged transformer, measured L1, Ls, R1, R2, three taps", measured));
    judge::EntryTexts unknown = workedEntryTexts();
    set(unknown, judge::Field::Interfaces, std::string(judge::kUnknownInterfaces));
    cases.push_back(judgedCase("judged transformer, interleave unknown, nothing measured", unknown));
    return cases;
}

} // namespace spicetest
