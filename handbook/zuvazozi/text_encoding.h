#pragma once

// Conversion of texts between character sets with the system's iconv, used on both sides of the
// handbook call (whose texts are Windows-1251) and for registry files written as UTF-16.

#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zuvazozi {

// Converts `text` from the character set `from` to `to`. A character that `to` cannot hold, or
// a byte sequence that is not valid in `from`, becomes `replacement` (itself in `to`); `damaged`,
// when given, tells whether that happened.
inline std::string convertText(std::string_view text, const char *from, const char *to, std::string_view replacement,
                               bool *damaged = nullptr)
{
    if (damaged)
        *damaged = false;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
    std::string out;
    out.reserve(text.size() * 2 + 8);
    char buffer[256];
    char *in = const_cast<char *>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char *dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, dst);
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: one unusable unit in the input. Skip it and go on.
        out.append(replacement);
        if (damaged)
            *damaged = true;
        const size_t unit = std::string_view(from).starts_with("UTF-16") ? 2 : 1;
        const size_t skip = inLeft < unit ? inLeft : unit;
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset the shift state after the skip
    }
    char *dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst);
    iconv_close(cd);
    return out;
}

// UTF-8 to Windows-1251; a character that has no place in Windows-1251 becomes "?".
inline std::string toWindows1251(std::string_view utf8)
{
    return convertText(utf8, "UTF-8", "WINDOWS-1251", "?");
}

// Windows-1251 to UTF-8; the one unassigned byte (0x98) becomes U+FFFD.
inline std::string fromWindows1251(std::string_view ansi)
{
    return convertText(ansi, "WINDOWS-1251", "UTF-8", "\xEF\xBF\xBD");
}

} // namespace zuvazozi
