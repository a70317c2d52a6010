#include "calc/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPrecision = 15; // significant digits of the general format

struct Decimal {
    bool negative = false;
    std::string digits; // exactly kPrecision digits, the first non-zero
    int exponent = 0;   // value = 0.d1d2d3... * 10^exponent
};

// The value's 18 leading digits, rounded to nearest, then cut to 15 digits by rounding
// the 16th digit half up, as the extended-to-text conversion of the original program does.
Decimal toDecimal(ext::Real value)
{
    Decimal d;
    d.negative = std::signbit(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value)); // d.ddddddddddddddddde±x
    std::string all;
    all += buffer[0];
    all.append(buffer + 2, 17);
    int exponent = std::atoi(buffer + 20) + 1;

    std::string digits = all.substr(0, kPrecision);
    if (all[kPrecision] >= '5') {
        int i = kPrecision - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    d.digits = digits;
    d.exponent = exponent;
    return d;
}

} // namespace

std::string formatGeneral(ext::Real value, char decimalSeparator)
{
    if (value == 0)
        return "0";
    const Decimal d = toDecimal(value);
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = d.negative ? "-" : "";
    const int exponent = d.exponent; // value = 0.digits * 10^exponent
    if (exponent > -4 && exponent <= kPrecision) {
        // Plain notation: 0.0001 <= |x| < 10^15.
        if (exponent <= 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        } else if (static_cast<int>(digits.size()) <= exponent) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent) - digits.size(), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent));
            text += decimalSeparator;
            text += digits.substr(static_cast<std::size_t>(exponent));
        }
        return text;
    }
    // Exponent notation: one digit before the separator.
    text += digits[0];
    if (digits.size() > 1) {
        text += decimalSeparator;
        text += digits.substr(1);
    }
    text += 'E';
    text += std::to_string(exponent - 1);
    return text;
}

std::string formatInteger(std::int64_t value, char decimalSeparator)
{
    return formatGeneral(static_cast<ext::Real>(value), decimalSeparator);
}

std::string integerText(ext::Real value, char decimalSeparator)
{
    return formatInteger(ext::round(value), decimalSeparator);
}
