#pragma once

#include "app/form_base.h"

class QPushButton;

// Worked example, second window: the transformer data of the example as fixed texts.
class TForm9 : public TFormBase {
    Q_OBJECT

public:
    TForm9();
    void FormClose() override;

private:
    void Button1Click();
    void Button2Click();

    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};
