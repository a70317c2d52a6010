#include "text/charset.h"

#include "text/utf8.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace text {

namespace {

// The length of the one whole UTF-8 sequence at the start of `s`, or 1 when it is no whole sequence.
size_t utf8SequenceLength(std::string_view s)
{
    const size_t length = validSequenceLength(s, 0);
    return length == 0 ? 1 : length;
}

} // namespace

Charset::Charset(const char *from, const char *to)
    : m_cd(iconv_open(to, from)), m_unit(std::string_view(from).starts_with("UTF-16") ? 2 : 1),
      m_fromUtf8(std::string_view(from) == "UTF-8")
{
    if (m_cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
}

Charset::~Charset()
{
    iconv_close(m_cd);
}

void Charset::reset()
{
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
}

Charset::Exact Charset::convertExact(std::string_view in, std::string &out)
{
    reset();
    char buffer[256];
    char *src = const_cast<char *>(in.data());
    size_t srcLeft = in.size();
    size_t substitutions = 0;
    while (srcLeft > 0) {
        char *dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst);
        if (rc != static_cast<size_t>(-1))
            substitutions += rc;
        else if (errno != E2BIG)
            return Exact{false, static_cast<size_t>(src - in.data()), false};
    }
    // The closing shift sequence, if the target set has one.
    char *dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst);
    return substitutions > 0 ? Exact{false, 0, true} : Exact{true, in.size(), false};
}

std::string Charset::convert(std::string_view in, std::string_view replacement, bool *damaged)
{
    if (damaged)
        *damaged = false;
    std::string out;
    out.reserve(in.size() * 2 + 8);
    while (!in.empty()) {
        const Exact exact = convertExact(in, out);
        if (exact.whole || exact.substituted)
            break;
        // One character that has no place in the target set, or one unusable unit of the source:
        // put the replacement in its place and go on after it.
        out.append(replacement);
        if (damaged)
            *damaged = true;
        in.remove_prefix(exact.stop);
        in.remove_prefix(std::min(in.size(), m_fromUtf8 ? utf8SequenceLength(in) : m_unit));
    }
    return out;
}

std::string convertText(std::string_view text, const char *from, const char *to, std::string_view replacement,
                        bool *damaged)
{
    return Charset(from, to).convert(text, replacement, damaged);
}

std::string toWindows1251(std::string_view utf8)
{
    return convertText(utf8, "UTF-8", "WINDOWS-1251", "?");
}

std::string fromWindows1251(std::string_view ansi)
{
    return convertText(ansi, "WINDOWS-1251", "UTF-8", "\xEF\xBF\xBD");
}

} // namespace text
