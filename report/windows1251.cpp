#include "report/windows1251.h"

#include <QStringList>

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// One iconv conversion descriptor from UTF-8 to Windows-1251, released on scope exit.
class Utf8ToWindows1251 {
public:
    Utf8ToWindows1251() : m_cd(iconv_open("WINDOWS-1251", "UTF-8"))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv has no converter from UTF-8 to WINDOWS-1251");
    }
    ~Utf8ToWindows1251() { iconv_close(m_cd); }
    Utf8ToWindows1251(const Utf8ToWindows1251 &) = delete;
    Utf8ToWindows1251 &operator=(const Utf8ToWindows1251 &) = delete;

    static constexpr qsizetype kConverted = -1;
    static constexpr qsizetype kReplaced = -2;

    // Converts `utf8`, appending to `out`. Returns the byte offset in `utf8` of the first
    // sequence that has no Windows-1251 code, kReplaced when iconv substituted a character
    // (not reversible), or kConverted when all of it converted exactly.
    qsizetype convert(const QByteArray &utf8, QByteArray &out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        QByteArray buffer(utf8.size() + 1, '\0');        // one byte per character at most
        char *in = const_cast<char *>(utf8.constData());
        size_t inLeft = static_cast<size_t>(utf8.size());
        char *outPtr = buffer.data();
        size_t outLeft = static_cast<size_t>(buffer.size());
        const size_t done = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.constData(), outPtr - buffer.constData());
        if (done == static_cast<size_t>(-1))
            return in - utf8.constData();
        return done > 0 ? kReplaced : kConverted;
    }

private:
    iconv_t m_cd;
};

// The character and its column at a byte offset of a line's UTF-8 text.
UnencodableCharacter characterAt(const QString &line, qsizetype byteOffset, int lineIndex)
{
    const QByteArray utf8 = line.toUtf8();
    const QString before = QString::fromUtf8(utf8.constData(), byteOffset);
    const QList<uint> tail = QString::fromUtf8(utf8.constData() + byteOffset, utf8.size() - byteOffset).toUcs4();
    UnencodableCharacter c;
    c.codePoint = tail.isEmpty() ? 0xFFFD : static_cast<char32_t>(tail.front());
    c.line = lineIndex;
    c.column = static_cast<int>(before.toUcs4().size());
    return c;
}

// A line that iconv converted only by substituting: the first character that does not convert
// exactly by itself.
UnencodableCharacter firstUnheldCharacter(Utf8ToWindows1251 &converter, const QString &line, int lineIndex)
{
    const QList<uint> codePoints = line.toUcs4();
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        const char32_t cp = static_cast<char32_t>(codePoints.at(i));
        QByteArray ignored;
        if (converter.convert(QString::fromUcs4(&cp, 1).toUtf8(), ignored) != Utf8ToWindows1251::kConverted)
            return UnencodableCharacter{cp, lineIndex, static_cast<int>(i)};
    }
    return UnencodableCharacter{0xFFFD, lineIndex, 0};
}

} // namespace

Windows1251Result encodeWindows1251Lines(const QStringList &lines)
{
    Utf8ToWindows1251 converter;
    Windows1251Result result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const qsizetype outcome = converter.convert(line.toUtf8(), result.bytes);
        if (outcome != Utf8ToWindows1251::kConverted) {
            const int lineIndex = static_cast<int>(i);
            result.unencodable = outcome >= 0 ? characterAt(line, outcome, lineIndex)
                                              : firstUnheldCharacter(converter, line, lineIndex);
            result.bytes.clear();
            return result;
        }
        if (i + 1 < lines.size())
            result.bytes.append("\r\n", 2);
    }
    return result;
}
