#include "cli/message_text.h"

#include "text/utf8.h"

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

void appendEscape(std::string &out, unsigned code)
{
    switch (code) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        out += "\\u00";
        out += kHex[(code >> 4) & 0xF];
        out += kHex[code & 0xF];
    }
}

// The text with every control character escaped and every invalid byte replaced; quotes and
// backslashes escaped too when `quoteSafe` (the text stands between quotes in a message).
std::string printable(std::string_view text, bool quoteSafe)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            appendEscape(out, c);
            ++i;
        } else if (quoteSafe && (c == '"' || c == '\\')) {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = text::validSequenceLength(text, i)) {
            const auto second = length == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
            if (c == 0xC2 && second <= 0x9F) // U+0080 … U+009F, the C1 controls (CSI among them)
                appendEscape(out, second);
            else
                out.append(text.substr(i, length));
            i += length;
        } else {
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

} // namespace

std::string printableText(std::string_view text, std::size_t limit)
{
    const bool cut = text.size() > limit;
    std::string result = printable(text.substr(0, limit), true);
    if (cut)
        result += "…";
    return result;
}

std::string terminalText(std::string_view text)
{
    return printable(text, false);
}
