#include "report/document_report_buffer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

DocumentReportBuffer::DocumentReportBuffer(QTextDocument *document) : m_document(document) {}

int DocumentReportBuffer::lineCount() const
{
    return m_document->blockCount();
}

QString DocumentReportBuffer::line(int index) const
{
    const QTextBlock block = m_document->findBlockByNumber(index);
    return block.isValid() ? block.text() : QString();
}

void DocumentReportBuffer::writeLine(int index, const QString &text)
{
    const QTextBlock block = m_document->findBlockByNumber(index);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    if (text.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(text);
}

QString DocumentReportBuffer::text() const
{
    QStringList lines;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines.join(QLatin1Char('\n'));
}
