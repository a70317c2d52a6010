#pragma once

#include "app/form_base.h"

class QPushButton;

// Worked example, third window: the example's results as fixed texts, and the way to its report.
class TForm11 : public TFormBase {
    Q_OBJECT

public:
    TForm11();
    void FormClose() override;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();

    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
    QPushButton *m_button3 = nullptr;
};
