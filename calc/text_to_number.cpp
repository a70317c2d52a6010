#include "calc/text_to_number.h"

#include "calc/calc_error.h"

#include <clocale>
#include <cmath>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The C locale, so that the conversion never depends on the process's own locale.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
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

    char *end = nullptr;
    const ext::Real value = strtold_l(canonical.c_str(), &end, cLocale());
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

ext::Real textToNumber(std::string_view text, char decimalSeparator)
{
    const auto value = parseNumber(text, decimalSeparator);
    if (!value)
        throw CalcError(CalcErrorKind::Conversion, "'" + std::string(text) + "' is not a valid floating point value");
    return *value;
}
