#include "forms/report_memo.h"

#include "report/document_report_buffer.h"

#include <QKeyEvent>

TReportMemo::TReportMemo(const QString &objectName, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(objectName);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

QString TReportMemo::lines() const
{
    return DocumentReportBuffer(document()).text();
}

void TReportMemo::keyPressEvent(QKeyEvent *event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (lineBreak && (event->modifiers() & Qt::ShiftModifier)) {
        textCursor().insertBlock();
        ensureCursorVisible();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Esc in the memo does nothing, and goes nowhere else either
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
