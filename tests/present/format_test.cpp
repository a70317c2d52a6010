// The formatters of quantities: one rounding rule each, the unit, the decimal separator.
#include "present/format.h"
#include "present/verdicts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace present;

struct Case {
    const char *what;
    std::string (*format)(double, char);
    double value;
    const char *comma; // with ','
    const char *point; // with '.'
};

TEST(Format, EveryQuantityHasOneRoundingRule)
{
    const Case cases[] = {
        {"henries below 1 H: three significant digits in mH", henries, 0.028349, "28,3 мГн", "28.3 мГн"},
        {"henries below 1 mH", henries, 0.00012345, "0,123 мГн", "0.123 мГн"},
        {"henries from 1 H: two decimals", henries, 14.1949, "14,19 Гн", "14.19 Гн"},
        {"henries of exactly 1 H", henries, 1.0, "1 Гн", "1 Гн"},
        {"picofarads", picofarads, 487.4e-12, "487 пФ", "487 пФ"},
        {"picofarads of a few", picofarads, 1.234e-12, "1,23 пФ", "1.23 пФ"},
        {"hertz", hertz, 38.74, "38,7 Гц", "38.7 Гц"},
        {"kilohertz", hertz, 71149, "71,1 кГц", "71.1 кГц"},
        {"megahertz", hertz, 1.2345e6, "1,23 МГц", "1.23 МГц"},
        {"hertz just below a kilohertz", hertz, 999.6, "1000 Гц", "1000 Гц"},
        {"ohms below 1000: four significant digits", ohms, 313.874, "313,9 Ом", "313.9 Ом"},
        {"a few ohms", ohms, 6.96846, "6,968 Ом", "6.968 Ом"},
        {"ohms from 1000: whole", ohms, 15000.4, "15000 Ом", "15000 Ом"},
        {"millimetres of a build in metres", millimetres, 0.048512, "48,51 мм", "48.51 мм"},
        {"a wire diameter in mm", wireDiameter, 0.2241, "0,224 мм", "0.224 мм"},
        {"watts", watts, 11.28828, "11,29 Вт", "11.29 Вт"},
        {"percent of a fraction", percent, 0.94827, "94,8 %", "94.8 %"},
        {"teslas", teslas, 1.07612, "1,076 Тл", "1.076 Тл"},
        {"a limit in teslas keeps no trailing zero", teslas, 0.8, "0,8 Тл", "0.8 Тл"},
        {"a cross-section", squareCentimetres, 20.54, "20,5 см²", "20.5 см²"},
        {"a negative figure", teslas, -0.0004, "0 Тл", "0 Тл"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.format(c.value, ','), c.comma) << c.what;
        EXPECT_EQ(c.format(c.value, '.'), c.point) << c.what;
    }
}

TEST(Format, NumbersRoundToTheirPlacesInTheGeneralFormat)
{
    EXPECT_EQ(number(0.96523, 3, ','), "0,965");
    EXPECT_EQ(number(2.5, 0, ','), "2"); // ties to even
    EXPECT_EQ(number(3.5, 0, ','), "4");
    EXPECT_EQ(number(-30, 1, ','), "-30"); // no trailing zero, no bare separator
    EXPECT_EQ(number(1e15, 0, ','), "1E15");
    EXPECT_EQ(significant(0, 3, ','), "0");
    EXPECT_EQ(significant(123456, 3, ','), "123456"); // at least the whole part
    EXPECT_EQ(significant(std::nan(""), 3, ','), "NAN");
}

// The tube's texts line their figures up by a fixed number of places and give a fitted parameter to
// its significant digits; both write the true minus sign, and the largest double still has its digits.
TEST(Format, FixedPlacesKeepTheirZerosAndGeneralDigitsCountFromTheFirstDigit)
{
    EXPECT_EQ(fixedPlaces(5.2, 2, ','), "5,20");
    EXPECT_EQ(fixedPlaces(-30, 1, '.'), "−30.0");
    EXPECT_EQ(fixedPlaces(0.004, 2, ','), "0,00");
    EXPECT_EQ(fixedPlaces(1e300, 2, ',').size(), 301u + 3u);
    EXPECT_EQ(fixedPlaces(-1.7976931348623157e308, 1, ',').substr(0, 6), "−179");
    EXPECT_EQ(generalDigits(1593.5412, 6, ','), "1593,54");
    EXPECT_EQ(generalDigits(-0.042104, 3, '.'), "−0.0421");
    EXPECT_EQ(generalDigits(1e6, 3, ','), "1e+06");
}

TEST(Format, FillPutsTheArgumentsInOrderAndLeavesAMissingOne)
{
    EXPECT_EQ(fill("%1 з %2 (%3)", {"48 мм", "51 мм", "94 %"}), "48 мм з 51 мм (94 %)");
    EXPECT_EQ(fill("%2, %1", {"a", "b"}), "b, a");
    EXPECT_EQ(fill("%1 і %4", {"a"}), "a і %4");
    EXPECT_EQ(fill("100 % і %", {}), "100 % і %");
    EXPECT_EQ(fill("%1", {"%2"}), "%2"); // an argument is not read again
    EXPECT_EQ(join({"a", "b", "c"}, "; "), "a; b; c");
    EXPECT_EQ(join({}, "; "), "");
}

TEST(Verdicts, CapitalisedTakesTheFirstLetterOfEveryAlphabet)
{
    const std::pair<const char *, const char *> cases[] = {
        {"вміщується", "Вміщується"},
        {"не вміщується", "Не вміщується"},
        {"рівно", "Рівно"},
        {"якість", "Якість"},
        {"іноді", "Іноді"},
        {"їжак", "Їжак"},
        {"єдиний", "Єдиний"},
        {"ґанок", "Ґанок"},
        {"abc", "Abc"},
        {"Вже", "Вже"},
        {"1 мм", "1 мм"},
        {"", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(capitalised(text), expected) << text;
}

TEST(Verdicts, EachVerdictHasOneWordAndTone)
{
    using winding::BuildVerdict;
    EXPECT_EQ(buildVerdictWord(BuildVerdict::Fits), "вміщується");
    EXPECT_EQ(buildVerdictWord(BuildVerdict::Tight), "впритул");
    EXPECT_EQ(buildVerdictWord(BuildVerdict::DoesNotFit), "не вміщується");
    EXPECT_EQ(buildTone(BuildVerdict::Fits), Tone::Good);
    EXPECT_EQ(buildTone(BuildVerdict::Tight), Tone::Warning);
    EXPECT_EQ(buildTone(BuildVerdict::DoesNotFit), Tone::Bad);
    EXPECT_EQ(fluxVerdictWord(winding::FluxVerdict::AboveLimit), "понад межу");
    EXPECT_EQ(fluxTone(winding::FluxVerdict::WithinLimit), Tone::Good);
    EXPECT_EQ(judgeTone(judge::Verdict::Near), Tone::Warning);
    EXPECT_EQ(judgeTone(judge::Verdict::MetIfInterleaved), Tone::Warning);
    EXPECT_EQ(judgeTone(judge::Verdict::NotMet), Tone::Bad);
    EXPECT_EQ(toneColour(Tone::Good), "#176b2c");
    EXPECT_EQ(toneColour(Tone::Warning), "#a86400");
    EXPECT_EQ(toneColour(Tone::Bad), "#b01010");
    EXPECT_EQ(toneColour(Tone::Plain), "#000000");
}

} // namespace
