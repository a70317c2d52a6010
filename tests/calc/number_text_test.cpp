#include "calc/calc_error.h"
#include "calc/number_format.h"
#include "calc/text_to_number.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

struct ParseCase {
    const char *name;
    const char *text;
    char separator;
    bool accepted;
    long double value;
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

const ParseCase kParseCases[] = {
    {"plain integer", "40", ',', true, 40.0L},
    {"comma decimal", "1,5", ',', true, 1.5L},
    {"point decimal", "1.5", '.', true, 1.5L},
    {"point refused where comma is the separator", "1.5", ',', false, 0},
    {"comma refused where point is the separator", "1,5", '.', false, 0},
    {"leading and trailing spaces", "   85  ", ',', true, 85.0L},
    {"plus sign", "+7", ',', true, 7.0L},
    {"minus sign", "-30", ',', true, -30.0L},
    {"lone separator is zero", ",", ',', true, 0.0L},
    {"separator after the last digit", "85,", ',', true, 85.0L},
    {"separator before the first digit", ",25", ',', true, 0.25L},
    {"exponent", "1e3", ',', true, 1000.0L},
    {"capital exponent with sign", "2,5E-2", ',', true, 0.025L},
    {"exponent with plus", "1E+2", ',', true, 100.0L},
    {"huge but within extended", "1e400", ',', true, 1e400L},
    {"beyond extended range", "1e5000", ',', false, 0},
    {"empty", "", ',', false, 0},
    {"only spaces", "   ", ',', false, 0},
    {"lone minus", "-", ',', false, 0},
    {"two separators", "1,2,3", ',', false, 0},
    {"minus after a digit", "1-2", ',', false, 0},
    {"two signs", "--1", ',', false, 0},
    {"exponent without digits", "1e", ',', false, 0},
    {"exponent sign without digits", "1e-", ',', false, 0},
    {"letters", "abc", ',', false, 0},
    {"hex", "0x10", ',', false, 0},
    {"inf", "inf", ',', false, 0},
    {"nan", "nan", ',', false, 0},
    {"space inside", "1 000", ',', false, 0},
    {"tab is not a space", "\t1", ',', false, 0},
    {"space between sign and digits", "- 1", ',', false, 0},
};

class ParseNumber : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, FollowsTheGrammar)
{
    const ParseCase &c = GetParam();
    const auto value = parseNumber(c.text, c.separator);
    ASSERT_EQ(value.has_value(), c.accepted);
    if (c.accepted)
        EXPECT_EQ(*value, c.value);
    else
        EXPECT_THROW(textToNumber(c.text, c.separator), CalcError);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseNumber, testing::ValuesIn(kParseCases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(ParseNumber, ConvertsToTheNearestExtendedValue)
{
    // 0.1 is not exact in base 2: the reader must give the extended value nearest to it.
    EXPECT_EQ(*parseNumber("0,1", ','), 0.1L);
    EXPECT_EQ(*parseNumber("0.15", '.'), 0.15L);
    EXPECT_NE(static_cast<long double>(0.1), 0.1L);
}

struct FormatCase {
    long double value;
    const char *comma;
    const char *point;
};

const FormatCase kFormatCases[] = {
    {0.0L, "0", "0"},
    {-0.0L, "0", "0"},
    {85.0L, "85", "85"},
    {-30.0L, "-30", "-30"},
    {0.153L, "0,153", "0.153"},
    {14.177L, "14,177", "14.177"},
    {0.00806L, "0,00806", "0.00806"},
    {0.0001L, "0,0001", "0.0001"},
    {0.00005L, "5E-5", "5E-5"},
    {0.000015L, "1,5E-5", "1.5E-5"},
    {1e15L, "1E15", "1E15"},
    {999999999999999.0L, "999999999999999", "999999999999999"},
    {1234567890123456789.0L, "1,23456789012346E18", "1.23456789012346E18"},
    {-2.5e-7L, "-2,5E-7", "-2.5E-7"},
    {1.0L / 3.0L, "0,333333333333333", "0.333333333333333"},
    {2.0L / 3.0L, "0,666666666666667", "0.666666666666667"},
    {0.1, "0,1", "0.1"},                          // the double nearest 0.1 shows as 0.1
    {9.9999999999999999e-5L, "0,0001", "0.0001"}, // rounds up into plain notation
    {123456.789L, "123456,789", "123456.789"},
    {1e300L, "1E300", "1E300"},
    {1e-300L, "1E-300", "1E-300"},
};

TEST(FormatGeneral, FifteenDigitsNoTrailingZerosBothSeparators)
{
    for (const auto &c : kFormatCases) {
        EXPECT_EQ(formatGeneral(c.value, ','), c.comma) << static_cast<double>(c.value);
        EXPECT_EQ(formatGeneral(c.value, '.'), c.point) << static_cast<double>(c.value);
    }
}

TEST(FormatGeneral, RereadGivesTheValueToFifteenDigits)
{
    const long double values[] = {3.14L, 1e-20L, 6.02214076e23L, -0.000123456789012345678L, 4051.0L, LDBL_MAX, DBL_MIN};
    for (long double v : values) {
        const std::string text = formatGeneral(v, ',');
        const auto back = parseNumber(text, ',');
        ASSERT_TRUE(back) << text;
        EXPECT_LE(std::fabs((*back - v) / v), 5e-15L) << text;
    }
}

TEST(FormatGeneral, NonFiniteValuesHaveFixedWords)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const struct {
        long double value;
        const char *text;
    } cases[] = {{inf, "INF"}, {-inf, "-INF"}, {nan, "NAN"}, {-nan, "NAN"}};
    for (const auto &c : cases)
        for (const char separator : {',', '.'})
            EXPECT_EQ(formatGeneral(c.value, separator), c.text) << static_cast<double>(c.value) << separator;
}

struct IntegerCase {
    long double value;
    const char *text;
};

const IntegerCase kIntegerCases[] = {
    {42.5L, "42"},
    {43.5L, "44"},
    {-0.5L, "0"},
    {-1.5L, "-2"},
    {0.49L, "0"},
    {20.224L, "20"},
    {42.976L, "43"},
    {2.5L, "2"},
    {1e15L, "1E15"},
    {-1234567.0L, "-1234567"},
    {9223372036854775807.0L - 1024, "9,22337203685477E18"},
};

TEST(IntegerText, RoundsTiesToEven)
{
    for (const auto &c : kIntegerCases)
        EXPECT_EQ(integerText(c.value, ','), c.text) << static_cast<double>(c.value);
}

TEST(IntegerText, OutsideTheSigned64BitRangeIsAnInvalidOperation)
{
    for (long double v : {9223372036854775808.0L, -9223372036854775809.0L * 2, 1e300L}) {
        try {
            integerText(v, ',');
            FAIL() << "no error for " << static_cast<double>(v);
        } catch (const CalcError &e) {
            EXPECT_EQ(e.kind(), CalcErrorKind::InvalidOperation);
        }
    }
    EXPECT_EQ(integerText(-9223372036854775808.0L, '.'), "-9.22337203685478E18");
}

} // namespace

// An option's or an entry's text as a double: what the extended reader takes but a double cannot
// hold is refused like a text that is no number.
TEST(ParseDouble, TakesWhatADoubleHoldsAndRefusesTheRest)
{
    EXPECT_EQ(parseDouble("0,43", ','), 0.43);
    EXPECT_EQ(parseDouble(" -30 ", '.'), -30.0);
    EXPECT_EQ(parseDouble("1e308", '.'), 1e308);
    EXPECT_FALSE(parseDouble("1e400", '.').has_value());
    EXPECT_FALSE(parseDouble("-1e400", '.').has_value());
    EXPECT_FALSE(parseDouble("0.43", ',').has_value());
    EXPECT_FALSE(parseDouble("43%", ',').has_value());
    EXPECT_FALSE(parseDouble("", ',').has_value());
}
