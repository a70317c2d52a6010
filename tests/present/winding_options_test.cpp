// The rules of the model's options: the same texts give the same options, or the same named
// problem, to the analysis window, the judge and valvorix-calc.
#include "present/winding_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>
#include <vector>

namespace {

using namespace present;
using W = WindingOption;

WindingOptionTexts given(W option, const char *text)
{
    WindingOptionTexts texts;
    texts.set(option, text);
    return texts;
}

TEST(WindingOptionRules, EachTextIsReadByItsOptionsRule)
{
    struct Case {
        W option;
        const char *text;
        char separator;
        bool accepted;
    };
    const Case cases[] = {
        {W::Grade, "1", ',', true},
        {W::Grade, "3", ',', false},
        {W::Grade, "", ',', false},
        {W::Interfaces, "1", ',', true},
        {W::Interfaces, "0", ',', false},
        {W::Interfaces, "1,5", ',', false},
        {W::Interfaces, "7", ',', true},
        {W::Steel, "amorphous", ',', true},
        {W::Steel, "stainless", ',', false},
        {W::BLimit, "1,3", ',', true},
        {W::BLimit, "1.3", ',', false},
        {W::BLimit, "1.3", '.', true}, // the program's reader: one separator
        {W::BLimit, "0", ',', false},
        {W::Ri, "0", ',', true},
        {W::Ri, "-1", ',', false},
        {W::Ri, "1e999", ',', false},
        {W::AmpClass, "A", ',', true},
        {W::AmpClass, "B", ',', false},
        {W::Temperature, "250", ',', true},
        {W::Temperature, "250,001", ',', false},
        {W::Temperature, "300", ',', false},
        {W::Temperature, "-234", ',', true},
        {W::Temperature, "-235", ',', false},
        {W::Temperature, "", ',', false},
        {W::Mu, "786", ',', true},
        {W::Mu, "0", ',', false},
        {W::Mismatch, "1", ',', true},
        {W::Mismatch, "1,01", ',', false},
        {W::Mismatch, "-0,1", ',', false},
        {W::Mismatch, " 0,1 ", ',', true},
        {W::Ul, "0,43", ',', true},
        {W::Ul, "0.43", '.', true},
        {W::Ul, "0", ',', false},
        {W::Ul, "1", ',', false},
        {W::Ul, "43", ',', false},
        {W::Ul, "", ',', false},
        {W::Taps, "4,8,16", ',', true},
        {W::Taps, "4,8,16", '.', true},
        {W::Taps, "3,2;8", ',', true},
        {W::Taps, "3.2,8", '.', true},
        {W::Taps, "3.2,8", ',', false}, // split at the comma, "3.2" is no number with the comma
        {W::Taps, "", ',', false},
        {W::Taps, "4,8,16,32", ',', false},
        {W::Taps, "0;8", ',', false},
        {W::Taps, "8;8,0", ',', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(windingOptionKey(c.option)) + "=" + c.text);
        const auto read = parseWindingOptions(given(c.option, c.text), c.separator);
        EXPECT_EQ(std::holds_alternative<winding::WindingOptions>(read), c.accepted);
        if (const auto *problem = std::get_if<WindingOptionProblem>(&read)) {
            EXPECT_EQ(problem->option, c.option);
            EXPECT_EQ(problem->text, c.text);
            EXPECT_FALSE(problem->wanted.empty());
        }
    }
}

TEST(WindingOptionRules, TheValuesReadAndTheDefaultsKept)
{
    WindingOptionTexts texts;
    texts.set(W::Grade, "1");
    texts.set(W::Interfaces, "3");
    texts.set(W::Steel, "grain-oriented");
    texts.set(W::BLimit, "1,1");
    texts.set(W::Ri, "2500");
    texts.set(W::AmpClass, "A");
    texts.set(W::Temperature, "80,5");
    texts.set(W::Mu, "786");
    texts.set(W::Mismatch, "0,05");
    const auto read = parseWindingOptions(texts, ',');
    ASSERT_TRUE(std::holds_alternative<winding::WindingOptions>(read));
    const winding::WindingOptions &o = std::get<winding::WindingOptions>(read);
    EXPECT_EQ(o.grade, 1);
    EXPECT_EQ(o.interfaces, 3);
    EXPECT_EQ(o.steel, winding::Steel::GrainOriented);
    EXPECT_EQ(o.bLimit, 1.1);
    EXPECT_EQ(o.ri, 2500);
    EXPECT_EQ(o.ampClass, winding::AmpClass::A);
    EXPECT_EQ(o.temperature, 80.5);
    EXPECT_EQ(o.muEff, 786);
    EXPECT_EQ(o.mismatch, 0.05);

    const auto none = parseWindingOptions({}, ',');
    const winding::WindingOptions defaults;
    const winding::WindingOptions &d = std::get<winding::WindingOptions>(none);
    EXPECT_EQ(d.grade, defaults.grade);
    EXPECT_FALSE(d.interfaces);
    EXPECT_FALSE(d.steel);
    EXPECT_EQ(d.temperature, defaults.temperature);
    EXPECT_EQ(d.muEff, defaults.muEff);
}

// A taps text is split at ';' when it holds one (its commas are then decimal commas), else at ','.
TEST(WindingOptionRules, ATapsListIsSplitAtSemicolonsOrElseAtCommas)
{
    struct Case {
        const char *text;
        char separator;
        std::vector<std::optional<double>> parts;
    };
    const Case cases[] = {
        {"4,8,16", ',', {4, 8, 16}},
        {"4,8,16", '.', {4, 8, 16}},
        {" 3,2 ; 8 ", ',', {3.2, 8}},
        {"3.2;8", '.', {3.2, 8}},
        {"3.2, 8", '.', {3.2, 8}},
        {"3,2", ',', {3, 2}},
        {"8", ',', {8}},
        {"", ',', {}},
        {"  ", ',', {}},
        {"4,,8", ',', {4, std::nullopt, 8}},
        {"4;x", ',', {4, std::nullopt}},
        {"4;", ',', {4, std::nullopt}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tapListParts(c.text, c.separator), c.parts) << c.text;
}

// Taps that read are held to the design: its Rn among them, every tap a whole turn; the windows'
// words say "має містити … або бути порожнім".
TEST(WindingOptionRules, TapsThatReadMustSuitTheDesign)
{
    EXPECT_FALSE(tapsDesignProblem({}, 8, 73, ','));
    EXPECT_FALSE(tapsDesignProblem(given(W::Taps, "4;8;16"), 8, 73, ','));
    EXPECT_FALSE(tapsDesignProblem(given(W::Taps, "3,2;8"), 8, 73, ','));
    const auto missing = tapsDesignProblem(given(W::Taps, "4,8,16"), 90, 243, ',');
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->option, W::Taps);
    EXPECT_EQ(missing->text, "4,8,16");
    EXPECT_EQ(windingOptionProblemText(*missing, true),
              "«Відводи вторинної, Ом» має містити опір навантаження проекту Rн = 90 Ом або бути порожнім.");
    const auto tiny = tapsDesignProblem(given(W::Taps, "1e-9;8"), 8, 73, ',');
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->wanted, "опори, що дають від 1 до 10⁹ витків (n2·√(R/Rн))");

    const auto repeated = parseWindingOptions(given(W::Taps, "8;16;8"), ',');
    EXPECT_EQ(windingOptionProblemText(std::get<WindingOptionProblem>(repeated), true),
              "«Відводи вторинної, Ом» має містити різні опори або бути порожнім.");
    const auto ul = parseWindingOptions(given(W::Ul, "1,2"), ',');
    EXPECT_EQ(windingOptionProblemText(std::get<WindingOptionProblem>(ul), true),
              "«УЛ-відвід, частка» має бути числом більше 0 і менше 1 або порожнім.");
    const auto read = parseWindingOptions(given(W::Taps, "16;4;8"), ',');
    EXPECT_EQ(std::get<winding::WindingOptions>(read).taps, (std::vector<double>{16, 4, 8}));
}

TEST(WindingOptionRules, TheFirstRefusedOptionIsNamedInTheWindowsWords)
{
    WindingOptionTexts texts;
    texts.set(W::Temperature, "1000");
    texts.set(W::BLimit, "x");
    const auto read = parseWindingOptions(texts, ',');
    const auto *problem = std::get_if<WindingOptionProblem>(&read);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->option, W::BLimit); // in the order of the options
    EXPECT_EQ(windingOptionProblemText(*problem, true),
              "«Межа B, Тл» має бути числом більше 0 і не більше 2 Тл (насичення сталей списку) або порожнім.");
    const auto hot = parseWindingOptions(given(W::Temperature, "1000"), '.');
    EXPECT_EQ(windingOptionProblemText(std::get<WindingOptionProblem>(hot), false),
              "«Температура, °C» має бути числом більше -234.45 і не більше 250 (°C).");
    EXPECT_EQ(texts.firstGiven(), W::BLimit);
    EXPECT_EQ(WindingOptionTexts{}.firstGiven(), std::nullopt);
}

// No steel of the list carries more flux than its saturation: a limit above it is refused with the
// figure named, the chosen steel's (amorphous 1,56 Тл) or the list's highest (2 Тл) when the steel
// follows the core's kind; up to it the limit is read.
TEST(WindingOptionRules, AFluxLimitAboveTheSteelsSaturationIsRefusedNamingIt)
{
    struct Case {
        const char *steel; // nullptr: by the core's kind
        const char *limit;
        bool accepted;
        const char *named; // the saturation the refusal names
    };
    const Case cases[] = {
        {nullptr, "2", true, ""},
        {nullptr, "2,001", false, "не більше 2 Тл (насичення сталей списку)"},
        {nullptr, "5", false, "не більше 2 Тл (насичення сталей списку)"},
        {"grain-oriented", "1,9", true, ""},
        {"grain-oriented", "2,1", false, "не більше 2 Тл (насичення вибраної сталі)"},
        {"hot-rolled", "2", true, ""},
        {"amorphous", "1,56", true, ""},
        {"amorphous", "1,6", false, "не більше 1,56 Тл (насичення вибраної сталі)"},
        {nullptr, "inf", false, "не більше 2 Тл"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.steel ? c.steel : "by kind") + " " + c.limit);
        WindingOptionTexts texts = given(W::BLimit, c.limit);
        if (c.steel)
            texts.set(W::Steel, c.steel);
        const auto read = parseWindingOptions(texts, ',');
        EXPECT_EQ(std::holds_alternative<winding::WindingOptions>(read), c.accepted);
        if (const auto *problem = std::get_if<WindingOptionProblem>(&read)) {
            EXPECT_EQ(problem->option, W::BLimit);
            EXPECT_NE(windingOptionProblemText(*problem, true).find(c.named), std::string::npos)
                << windingOptionProblemText(*problem, true);
        }
    }
}

TEST(WindingOptionRules, AnOptionOnlyADesignFileSetsIsNamedWithTheFilesText)
{
    const auto read = parseWindingOptions(given(W::Mismatch, "1,5"), ',');
    EXPECT_EQ(designFileOptionProblemText(std::get<WindingOptionProblem>(read)),
              "Розбаланс плечей у файлі проекту («1,5») має бути числом від 0 до 1.");
}

} // namespace
