#include "cli/json_writer.h"

#include "text/utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

void appendJsonString(std::string &out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of printable ASCII that needs no escape goes in at once.
        std::size_t end = i;
        while (end < text.size()) {
            const auto b = static_cast<unsigned char>(text[end]);
            if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\')
                break;
            ++end;
        }
        if (end > i) {
            out.append(text.data() + i, end - i);
            i = end;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
            ++i;
        } else if (const std::size_t length = text::validSequenceLength(text, i)) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if (c == 0xC2 && second <= 0x9F) {
                // U+0080 … U+009F, the C1 controls: escaped like the others, so that no output
                // line can drive a terminal (CSI is U+009B).
                out += "\\u00";
                out += kHex[second >> 4];
                out += kHex[second & 0xF];
            } else {
                out.append(text.substr(i, length));
            }
            i += length;
        } else {
            out += kReplacement;
            ++i;
        }
    }
    out += '"';
}

JsonWriter &JsonWriter::beginObject()
{
    m_out += '{';
    m_hasMember.push_back(false);
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    m_out += '}';
    m_hasMember.pop_back();
    return *this;
}

JsonWriter &JsonWriter::key(std::string_view name)
{
    if (m_hasMember.back())
        m_out += ", ";
    m_hasMember.back() = true;
    appendJsonString(m_out, name);
    m_out += ": ";
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    m_out += '[';
    m_hasMember.push_back(false);
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    m_out += ']';
    m_hasMember.pop_back();
    return *this;
}

JsonWriter &JsonWriter::item()
{
    if (m_hasMember.back())
        m_out += ", ";
    m_hasMember.back() = true;
    return *this;
}

JsonWriter &JsonWriter::boolean(bool value)
{
    m_out += value ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::value(std::string_view text)
{
    appendJsonString(m_out, text);
    return *this;
}

JsonWriter &JsonWriter::value(const std::optional<std::string> &text)
{
    return text ? value(std::string_view(*text)) : null();
}

JsonWriter &JsonWriter::value(long long number)
{
    m_out += std::to_string(number);
    return *this;
}

JsonWriter &JsonWriter::number(double number)
{
    if (!std::isfinite(number))
        return null();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_out.append(buffer, result.ptr);
    return *this;
}

void appendJsonNumber10(std::string &out, double number)
{
    static constexpr double kPow10[] = {1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                        1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    constexpr int kZero = 6; // kPow10[kZero + e] is 10^e
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    if (number == 0) {
        out += '0';
        return;
    }
    const double a = std::abs(number);
    if (a < 1e-6 || a >= 1e15) {
        char buffer[32];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
        return;
    }
    // The decimal exponent: the largest e with 10^e <= a.
    int e10 = -6;
    while (e10 < 14 && kPow10[kZero + e10 + 1] <= a)
        ++e10;
    // Ten digits: a scaled into [10^9, 10^10) and rounded; 9.9999999996 rounds up to 10.
    const int k = 9 - e10; // -5 ... 15
    const double scaled = k >= 0 ? a * kPow10[kZero + k] : a / kPow10[kZero - k];
    auto m = static_cast<long long>(scaled + 0.5);
    if (m >= 10000000000LL) {
        m /= 10;
        ++e10;
    }
    char digits[12];
    for (int i = 9; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + m % 10);
        m /= 10;
    }
    int count = 10;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    if (number < 0)
        out += '-';
    if (e10 < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-e10 - 1), '0');
        out.append(digits, static_cast<std::size_t>(count));
        return;
    }
    const int whole = e10 + 1;
    if (count <= whole) {
        out.append(digits, static_cast<std::size_t>(count));
        out.append(static_cast<std::size_t>(whole - count), '0');
        return;
    }
    out.append(digits, static_cast<std::size_t>(whole));
    out += '.';
    out.append(digits + whole, static_cast<std::size_t>(count - whole));
}

JsonWriter &JsonWriter::null()
{
    m_out += "null";
    return *this;
}
