#pragma once

#include "app/form_base.h"

class QLabel;
class QPushButton;

// Asks whether an existing report file may be replaced: "Так" saves the report window's memo
// over it, "Ні" (and the system's close command) leaves it alone. Esc does nothing.
class TForm20 : public TFormBase {
    Q_OBJECT

public:
    TForm20();
    void FormShow() override;

    // Label2: "\"<name>\"   існує"; set on every save, whether the file exists or not.
    void setFileName(const QString &fileName);

    QPushButton *yesButton() const { return m_button1; }
    QPushButton *noButton() const { return m_button2; }

private:
    void Button1Click();
    void Button2Click();

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label4 = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};
