#include "present/format.h"

#include "calc/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace present {

std::string number(double value, int decimals, char separator)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::nearbyint(value * scale) / scale;
    return formatGeneral(static_cast<ext::Real>(rounded), separator);
}

std::string significant(double value, int digits, char separator)
{
    if (!std::isfinite(value) || value == 0)
        return number(value, 0, separator);
    const int whole = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    return number(value, std::max(0, digits - whole), separator);
}

namespace {

// The text std::to_chars wrote, with the separator for the point and U+2212 for a minus. The
// buffer holds any double in the fixed format (309 digits) with the places asked for here.
std::string readable(const char *begin, const char *end, char separator)
{
    std::string text(begin, end);
    for (char &c : text)
        if (c == '.')
            c = separator;
    if (!text.empty() && text.front() == '-')
        text.replace(0, 1, "−");
    return text;
}

} // namespace

std::string fixedPlaces(double value, int decimals, char separator)
{
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::clamp(decimals, 0, 60));
    return readable(buffer, result.ptr, separator);
}

std::string generalDigits(double value, int digits, char separator)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, std::clamp(digits, 1, 17));
    return readable(buffer, result.ptr, separator);
}

std::string henries(double value, char separator)
{
    if (std::fabs(value) >= 1)
        return number(value, 2, separator) + " Гн";
    return significant(value * 1e3, 3, separator) + " мГн";
}

std::string picofarads(double farads, char separator)
{
    return significant(farads * 1e12, 3, separator) + " пФ";
}

std::string hertz(double value, char separator)
{
    if (value >= 1e6)
        return significant(value / 1e6, 3, separator) + " МГц";
    if (value >= 1000)
        return significant(value / 1000, 3, separator) + " кГц";
    return significant(value, 3, separator) + " Гц";
}

std::string ohms(double value, char separator)
{
    if (std::fabs(value) >= 1000)
        return number(value, 0, separator) + " Ом";
    return significant(value, 4, separator) + " Ом";
}

std::string millimetres(double metres, char separator)
{
    return number(metres * 1000, 2, separator) + " мм";
}

std::string wireDiameter(double millimetres, char separator)
{
    return number(millimetres, 3, separator) + " мм";
}

std::string watts(double value, char separator)
{
    return number(value, 2, separator) + " Вт";
}

std::string percent(double fraction, char separator)
{
    return number(fraction * 100, 1, separator) + " %";
}

std::string teslas(double value, char separator)
{
    return number(value, 3, separator) + " Тл";
}

std::string squareCentimetres(double area, char separator)
{
    return significant(area, 3, separator) + " см²";
}

std::string fill(std::string_view pattern, const std::vector<std::string> &arguments)
{
    std::string out;
    out.reserve(pattern.size() + 16 * arguments.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < arguments.size()) {
                out += arguments[index];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string join(const std::vector<std::string> &parts, std::string_view glue)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += glue;
        out += parts[i];
    }
    return out;
}

} // namespace present
