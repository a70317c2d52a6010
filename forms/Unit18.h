#pragma once

#include "app/form_base.h"

class QLabel;
class QPushButton;
class QTabWidget;

// Theory: six pages of pictures with the method and its formulas; built anew by the help hub on
// each press, so it always opens on page 1.
class TForm18 : public TFormBase {
    Q_OBJECT

public:
    TForm18();
    void FormClose() override;

    QTabWidget *notebook() const { return m_tabbedNotebook1; }

private:
    void Button1Click();
    void Button2Click();

    QTabWidget *m_tabbedNotebook1;
    QPushButton *m_button1;
    QPushButton *m_button2;
};
