// Property: a text is accepted exactly when it matches the number grammar (and its value fits the
// extended range); an accepted text's value is that of its canonical form.
#include "calc/text_to_number.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <regex>
#include <string>

namespace {

bool matchesGrammar(const std::string &text, char sep)
{
    static const std::regex comma("^ *[+-]?(([0-9]+(,[0-9]*)?)|(,[0-9]*))([eE][+-]?[0-9]+)? *$");
    static const std::regex point("^ *[+-]?(([0-9]+(\\.[0-9]*)?)|(\\.[0-9]*))([eE][+-]?[0-9]+)? *$");
    return std::regex_match(text, sep == '.' ? point : comma);
}

// The canonical form: no spaces, "." as separator, mantissa digits kept, exponent kept.
std::string canonical(const std::string &text, char sep)
{
    std::string out;
    for (char c : text) {
        if (c == ' ')
            continue;
        out += c == sep ? '.' : c;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256)
        return 0;
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (char sep : {',', '.'}) {
        const auto value = parseNumber(text, sep);
        const bool grammar = matchesGrammar(text, sep);
        if (!grammar) {
            FUZZ_CHECK(!value);
            continue;
        }
        const std::string canon = canonical(text, sep);
        const bool hasDigit = canon.find_first_of("0123456789") < canon.find_first_of("eE");
        if (!hasDigit) {
            FUZZ_CHECK(value && *value == 0); // a lone separator reads as zero
            continue;
        }
        const long double expected = std::strtold(canon.c_str(), nullptr);
        if (std::isinf(expected)) {
            FUZZ_CHECK(!value); // beyond the extended range
            continue;
        }
        FUZZ_CHECK(value && *value == expected);
    }
    return 0;
}
