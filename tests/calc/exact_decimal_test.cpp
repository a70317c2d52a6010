#include "calc/text_to_number.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

// The reader's quick path must give exactly what the full conversion gives.
TEST(ParseNumber, QuickPathAgreesWithTheFullConversion)
{
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> digitCount(1, 22), digit(0, 9), exponent(-40, 40), coin(0, 3);
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        if (coin(random) == 0)
            text += '-';
        const int digits = digitCount(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int i = 0; i < digits; ++i) {
            if (i == point)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (coin(random) != 0)
            text += 'e' + std::to_string(exponent(random));
        const auto quick = parseNumber(text, '.');
        ASSERT_TRUE(quick) << text;
        const long double full = std::strtold(text.c_str(), nullptr);
        ASSERT_EQ(*quick, full) << text;
        ASSERT_EQ(std::signbit(*quick), std::signbit(full)) << text;
    }
}

} // namespace
