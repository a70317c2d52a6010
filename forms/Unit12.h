#pragma once

#include "app/form_base.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TReportMemo;

// Worked example, the report window: the example's fixed report in an editable memo, saved
// without a question, replacing an existing file. Shown modally by TForm11.
class TForm12 : public TFormBase {
    Q_OBJECT

public:
    TForm12();
    void FormClose() override;

    // The folder of the default name (the documents folder, or "D:\" on Windows): the name field
    // gets the example's name in it. Tests put a temporary folder in place of the user's.
    void setReportFolder(const QString &folder);

    TReportMemo *memo() const { return m_memo1; }
    QLineEdit *nameField() const { return m_edit1; }
    QLabel *statusLine() const { return m_label2; }

private:
    void Button1Click();
    void Button2Click();

    TReportMemo *m_memo1 = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLabel *m_label2 = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};
