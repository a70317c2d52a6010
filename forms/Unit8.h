#pragma once

#include "app/form_base.h"

#include <map>

class QLabel;
class QLineEdit;
class QPushButton;

// Worked example, first window: the stage data of the example as fixed texts in ordinary fields
// that nothing reads. "Далі>" walks on to TForm9, "Закрити" back to the hub.
class TForm8 : public TFormBase {
    Q_OBJECT

public:
    TForm8();
    void FormClose() override;

    QLineEdit *field(int editNumber) const; // Edit1 ... Edit14 (Edit4 does not exist)

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();

    void buildFieldRows();
    void buildButtons();

    std::map<int, QLineEdit *> m_edits;
    QLabel *m_label1 = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
    QPushButton *m_button3 = nullptr;
};
