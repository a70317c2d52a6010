#pragma once

#include "app/form_base.h"

class QLabel;
class QLineEdit;

// Transformer data: the required core cross-section and real output power, and the core
// dimensions, Iz and efficiency the user types.
class TForm2 : public TFormBase {
    Q_OBJECT

public:
    TForm2();

private:
    QLabel *m_label1;
    QLabel *m_label2;
    QLabel *m_label4;
    QLabel *m_label3;
    QLabel *m_label12;
    QLineEdit *m_edit6;
};
