#pragma once

#include <QString>
#include <QStringList>

// The report buffer: an editable text divided into lines at its line breaks, lines numbered
// from 0. A text that ends with a line break has one more, empty, line after that break.
// Writing a line replaces the whole text of an existing line; the line breaks stay, nothing is
// ever appended. The report writes through this interface, so the same layout goes into a
// plain string (tests, the command line) or into the report window's memo.
class ReportBuffer {
public:
    virtual ~ReportBuffer() = default;

    virtual int lineCount() const = 0;
    virtual QString line(int index) const = 0;

    // Replaces the text of line `index`; a position outside the buffer is skipped.
    virtual void writeLine(int index, const QString &text) = 0;

    // The whole text, lines joined by "\n".
    virtual QString text() const = 0;
};

// The buffer's text when the report window is created: "Memo1" and 65 line breaks,
// so lines 1 to 65 are empty.
QString initialReportText();

// Splits a text into the buffer's lines. "\r\n", a lone "\r", "\n" and the paragraph
// separator U+2029 each end a line, as they do in the memo's document.
QStringList splitReportLines(const QString &text);

// The buffer over a plain string.
class TextReportBuffer : public ReportBuffer {
public:
    explicit TextReportBuffer(const QString &text = initialReportText());

    int lineCount() const override;
    QString line(int index) const override;
    void writeLine(int index, const QString &text) override;
    QString text() const override;

    // Replaces the whole text, as the user's editing of the memo does.
    void setText(const QString &text);

private:
    QStringList m_lines;
};
