#include "calc/analysis.h"
#include "calc/analysis_obstacle.h"
#include "calc/stage_check.h"
#include "calc/transformer.h"
#include "tests/support/worked_case.h"
#include "tests/support/worked_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace analysis;
using Changes = std::map<std::string, std::string>;

// The record both windows' "Далі>" leave for the worked case with `changes` (texts by field
// name, decimal comma); the calculation must be done, as only then is "Аналіз…" offered.
TStageData doneRecord(const Changes &changes)
{
    const auto textOf = [&](std::string_view name) {
        const auto changed = changes.find(std::string(name));
        return changed != changes.end() ? changed->second : std::string(worked::text(name));
    };
    TStageData s;
    StageCheckInput check;
    for (std::size_t i = 0; i < kStageFieldNames.size(); ++i)
        check.edits[i] = textOf(kStageFieldNames[i]);
    const StageCheckResult checked = runStageCheck(check, s);
    if (checked.verdict != StageVerdict::Passed)
        throw std::logic_error("the check does not pass");
    TransformerInput in;
    in.requiredArea = std::string(worked::kRequiredArea);
    for (std::size_t i = 0; i < kTransformerFieldNames.size(); ++i)
        in.edits[i] = textOf(kTransformerFieldNames[i]);
    if (runTransformerCalculation(in, s).outcome != TransformerOutcome::Done)
        throw std::logic_error("the transformer is not calculated");
    return s;
}

std::vector<std::string> names(const Obstacle &o)
{
    std::vector<std::string> out;
    for (const InputField *f : o.fields)
        out.emplace_back(f->name);
    return out;
}

TEST(AnalysisObstacle, NoneForTheWorkedCaseAndAnIdealSource)
{
    EXPECT_EQ(analysisObstacle(worked::calculatedRecord()), std::nullopt);
    EXPECT_EQ(analysisObstacle(doneRecord({{"Ri", "0"}})), std::nullopt);
    EXPECT_TRUE(analyseDesign(doneRecord({{"Ri", "0"}})));
}

// Entries that the transformer calculation finishes with but that leave figures the analysis
// cannot use: each names the field to change, and the analysis is refused exactly then.
TEST(AnalysisObstacle, NamesTheFieldOfADoneCalculation)
{
    struct Case {
        Changes changes;
        std::vector<std::string> fields;
        std::string problemPart;
    };
    const Case cases[] = {
        {{{"Ri", "-15000"}}, {"Ri"}, "від'ємним"},
        {{{"CoreA", "1e30"}, {"CoreB", "1e30"}}, {"CoreA", "CoreB"}, "первинна обмотка виходить без жодного витка"},
        {{{"CoreY", "-1"}}, {"CoreY"}, "більше за нуль"},
        {{{"CoreH", "0"}}, {"CoreH"}, "більше за нуль"},
        {{{"Fhigh", "1e12"}}, {"Fhigh"}, "Ls = 0,12·(Raa + Ri) / Fверх округлюється до 0 Гн"},
        {{{"Rn", "1e-9"}}, {"Rn"}, "вторинна обмотка виходить без жодного витка"},
        {{{"Rn", "1e15"}}, {"Rn"}, "діаметр дроту вторинної обмотки округлюється до 0 мм"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.changes.begin()->first + "=" + c.changes.begin()->second);
        const TStageData s = doneRecord(c.changes);
        const std::optional<Obstacle> o = analysisObstacle(s);
        ASSERT_TRUE(o);
        EXPECT_EQ(names(*o), c.fields);
        EXPECT_NE(std::string(o->problem).find(c.problemPart), std::string::npos) << o->problem;
        EXPECT_FALSE(analyseDesign(s));
    }
}

// Records no entry reaches today, each refused with the field that drives the bad figure.
TEST(AnalysisObstacle, TracesACalculatedFigureToItsField)
{
    struct Case {
        double TStageData::*figure;
        double value;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {&TStageData::Pout, 0, {"Pout"}},
        {&TStageData::M, -1, {"M"}},
        {&TStageData::Ri, std::nan(""), {"Ri"}},
        {&TStageData::IaNorm, INFINITY, {"IaNorm"}},
        {&TStageData::KkdTr, 1, {"Efficiency"}},
        {&TStageData::KkdTr, 0, {"Efficiency"}},
        {&TStageData::Raa, -8000, {"Ea", "M", "UaMin", "IaMax", "IaMin"}},
        {&TStageData::L1, 0, {"Flow"}},
        {&TStageData::Ls, 0, {"Fhigh"}},
        {&TStageData::N1, 0.4, {"CoreA", "CoreB"}},
        {&TStageData::N2, 0.4, {"Rn"}},
        {&TStageData::D1, 0, {"Efficiency"}},
        {&TStageData::D2, 0, {"Rn"}},
        {&TStageData::Lw, 0, {}},
    };
    for (const Case &c : cases) {
        TStageData s = worked::calculatedRecord();
        s.*c.figure = c.value;
        const std::optional<Obstacle> o = analysisObstacle(s);
        ASSERT_TRUE(o) << c.value;
        EXPECT_EQ(names(*o), c.fields) << c.value;
        EXPECT_FALSE(o->problem.empty());
        EXPECT_FALSE(analyseDesign(s));
    }
}

TEST(AnalysisObstacle, MessagesNameTheFieldsAsTheUserSeesThem)
{
    const Obstacle ri = *analysisObstacle(doneRecord({{"Ri", "-15000"}}));
    EXPECT_EQ(obstacleMessage(ri),
              "Аналіз неможливий через поле «Ri, Ом» першого вікна: внутрішній опір лампи не може бути від'ємним.");
    EXPECT_EQ(obstacleLine(ri), "аналіз неможливий через Ri: внутрішній опір лампи не може бути від'ємним");

    const Obstacle core = *analysisObstacle(doneRecord({{"CoreA", "1e30"}, {"CoreB", "1e30"}}));
    EXPECT_EQ(obstacleMessage(core),
              "Аналіз неможливий через поля «a, см» і «b, см» вікна «Дані про трансформатор»: "
              "переріз осердя a·b такий великий, що первинна обмотка виходить без жодного витка.");
    EXPECT_EQ(obstacleLine(core), "аналіз неможливий через CoreA і CoreB: переріз осердя a·b такий великий, що "
                                  "первинна обмотка виходить без жодного витка");

    TStageData s = worked::calculatedRecord();
    s.Raa = -1;
    EXPECT_EQ(obstacleMessage(*analysisObstacle(s)),
              "Аналіз неможливий через поля «Ea, V», «m (кільк. ламп в одному плечі)», «Ua min, V», «Ia max, mA» і "
              "«Ia min, mA» першого вікна: опір навантаження анод–анод 4·(Ea − Ua min) / ((Ia max − Ia min)·m) "
              "виходить не більшим за нуль.");
    s = worked::calculatedRecord();
    s.Lw = 0; // no field to name
    EXPECT_EQ(obstacleMessage(*analysisObstacle(s)), "Аналіз неможливий: розрахунок не дав довжини витка.");
    EXPECT_EQ(obstacleLine(*analysisObstacle(s)), "аналіз неможливий: розрахунок не дав довжини витка");
}

} // namespace
