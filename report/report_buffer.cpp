#include "report/report_buffer.h"

namespace {

constexpr int kInitialLineBreaks = 65;

} // namespace

QString initialReportText()
{
    return QStringLiteral("Memo1") + QString(kInitialLineBreaks, QLatin1Char('\n'));
}

QStringList splitReportLines(const QString &text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            lines.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    lines.append(current);
    return lines;
}

TextReportBuffer::TextReportBuffer(const QString &text) : m_lines(splitReportLines(text)) {}

int TextReportBuffer::lineCount() const
{
    return static_cast<int>(m_lines.size());
}

QString TextReportBuffer::line(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines.at(index) : QString();
}

void TextReportBuffer::writeLine(int index, const QString &text)
{
    if (index < 0 || index >= m_lines.size())
        return;
    // A text with line breaks of its own becomes several lines, as in the memo.
    const QStringList parts = splitReportLines(text);
    m_lines[index] = parts.front();
    for (qsizetype i = 1; i < parts.size(); ++i)
        m_lines.insert(index + i, parts.at(i));
}

QString TextReportBuffer::text() const
{
    return m_lines.join(QLatin1Char('\n'));
}

void TextReportBuffer::setText(const QString &text)
{
    m_lines = splitReportLines(text);
}
