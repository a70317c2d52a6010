#include "calc/text_to_number.h"

#include "calc/calc_error.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The C locale, so that the conversion never depends on the process's own locale.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Powers of ten that are exact in the 64-bit significand (5^27 < 2^64).
constexpr int kExactPowers = 27;
constexpr ext::Real kPowersOfTen[kExactPowers + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// The nearest extended value of "digits x 10^exponent" when one rounded operation gives it:
// at most 19 significant digits (exact as an integer) and a power of ten that is exact itself.
std::optional<ext::Real> exactDecimal(std::string_view canonical)
{
    std::size_t i = 0;
    const bool negative = i < canonical.size() && canonical[i] == '-';
    if (negative)
        ++i;
    std::uint64_t mantissa = 0;
    int significant = 0;
    long exponent = 0;
    bool fraction = false;
    for (; i < canonical.size() && canonical[i] != 'e'; ++i) {
        const char c = canonical[i];
        if (c == '.') {
            fraction = true;
            continue;
        }
        if (mantissa == 0 && c == '0') {
            if (fraction)
                --exponent;
            continue;
        }
        if (++significant > 19)
            return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        if (fraction)
            --exponent;
    }
    if (i < canonical.size()) {
        ++i;
        bool negativeExponent = false;
        if (canonical[i] == '+' || canonical[i] == '-')
            negativeExponent = canonical[i++] == '-';
        long written = 0;
        for (; i < canonical.size(); ++i) {
            written = written * 10 + (canonical[i] - '0');
            if (written > 100000)
                return std::nullopt;
        }
        exponent += negativeExponent ? -written : written;
    }
    ext::Real value = static_cast<ext::Real>(mantissa);
    if (mantissa != 0) {
        if (exponent > kExactPowers || exponent < -kExactPowers)
            return std::nullopt;
        value = exponent >= 0 ? value * kPowersOfTen[exponent] : value / kPowersOfTen[-exponent];
    }
    return negative ? -value : value;
}

} // namespace

std::optional<ext::Real> parseNumber(std::string_view text, char decimalSeparator)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;

    // The canonical form handed to the converter: sign, digits, ".", digits, "e", exponent.
    std::string canonical;
    canonical.reserve(n + 4);
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            canonical += '-';
        ++i;
    }
    bool anyDigit = false;
    bool hasSeparator = false;
    while (i < n && isDigit(text[i])) {
        canonical += text[i++];
        anyDigit = true;
    }
    if (i < n && text[i] == decimalSeparator) {
        hasSeparator = true;
        ++i;
        canonical += '.';
        while (i < n && isDigit(text[i])) {
            canonical += text[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit && !hasSeparator)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        std::string exponent = "e";
        if (i < n && (text[i] == '+' || text[i] == '-'))
            exponent += text[i++];
        bool exponentDigit = false;
        while (i < n && isDigit(text[i])) {
            exponent += text[i++];
            exponentDigit = true;
        }
        if (!exponentDigit)
            return std::nullopt;
        if (anyDigit)
            canonical += exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;
    if (!anyDigit)
        return canonical[0] == '-' ? -0.0L : 0.0L; // a lone separator reads as zero

    if (const auto exact = exactDecimal(canonical))
        return exact;
    char *end = nullptr;
    const ext::Real value = strtold_l(canonical.c_str(), &end, cLocale());
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseDouble(std::string_view text, char decimalSeparator)
{
    const std::optional<ext::Real> value = parseNumber(text, decimalSeparator);
    if (!value)
        return std::nullopt;
    const double x = static_cast<double>(*value);
    if (!std::isfinite(x))
        return std::nullopt;
    return x;
}

ext::Real textToNumber(std::string_view text, char decimalSeparator)
{
    const auto value = parseNumber(text, decimalSeparator);
    if (!value)
        throw CalcError(CalcErrorKind::Conversion, "'" + std::string(text) + "' is not a valid floating point value");
    return *value;
}
