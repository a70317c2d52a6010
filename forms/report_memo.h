#pragma once

#include <QPlainTextEdit>

// The memo of the two report windows (TForm6, TForm12): an editable text box whose lines are its
// text's lines, wrapped at the box's width, with a vertical scroll bar only. Tab moves the focus
// on, Shift+Enter breaks the line like Enter (never a line separator inside the line, which the
// saved file would otherwise have to split on its own), and Esc is left to the memo, which does
// nothing with it.
class TReportMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    TReportMemo(const QString &objectName, QWidget *parent);

    // The memo's lines joined by "\n", exactly as the report file gets them.
    QString lines() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
