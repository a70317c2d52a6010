#include "calc/stage_check.h"
#include "calc/transformer.h"
#include "tests/support/worked_case.h"

#include <gtest/gtest.h>

namespace {

StageCheckInput workedStage(char sep)
{
    StageCheckInput in;
    in.decimalSeparator = sep;
    in.edits = worked::stageTexts();
    return in;
}

std::string textOf(const UiEffects &effects, UiTarget target)
{
    std::string last = "<unset>";
    for (const auto &e : effects)
        if (e.kind == UiEffect::Kind::SetText && e.target == target)
            last = e.text;
    return last;
}

// The calculation's texts under the keys of the worked case's figures.
std::string figure(const TransformerTexts &t, std::string_view key)
{
    for (const ResultFigureInfo &f : kResultFigures)
        if (f.key == key)
            return t.*f.text;
    ADD_FAILURE() << "no figure " << key;
    return {};
}

TEST(WorkedCase, CheckPassesAndTransformerMatchesBothCoreTypes)
{
    for (char sep : {',', '.'}) {
        SCOPED_TRACE(sep);
        TStageData s;
        const auto check = runStageCheck(workedStage(sep), s);
        ASSERT_EQ(check.verdict, StageVerdict::Passed);
        EXPECT_EQ(textOf(check.effects, TransformerText::RequiredArea), worked::kRequiredArea);
        EXPECT_EQ(textOf(check.effects, TransformerText::RealPower), worked::kRealPower);
        EXPECT_EQ(textOf(check.effects, TransformerText::Efficiency), worked::kEfficiency);

        TransformerInput t;
        t.decimalSeparator = sep;
        t.requiredArea = std::string(worked::kRequiredArea);
        t.edits = worked::coreTexts(sep);
        const auto sh = runTransformerCalculation(t, s);
        ASSERT_EQ(sh.outcome, TransformerOutcome::Done) << sh.error;
        for (const auto &f : worked::kShResults)
            EXPECT_EQ(figure(sh.texts, f.key), worked::withSeparator(f.text, sep)) << f.key;

        t.core = CoreType::GOrPShaped;
        const auto gp = runTransformerCalculation(t, s);
        ASSERT_EQ(gp.outcome, TransformerOutcome::Done);
        for (const auto &f : worked::kGpResults)
            EXPECT_EQ(figure(gp.texts, f.key), worked::withSeparator(f.text, sep)) << f.key;
        EXPECT_EQ(gp.texts.L1, sh.texts.L1);
        EXPECT_EQ(gp.texts.Rk, sh.texts.Rk);
    }
}

} // namespace
