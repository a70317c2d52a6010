#pragma once

#include "app/form_base.h"

class QFrame;
class QLabel;
class QPushButton;

// The help hub: the first window the user acts in; everything starts from its seven buttons.
class TForm14 : public TFormBase {
    Q_OBJECT

public:
    TForm14();
    void FormClose() override;

    QPushButton *button(int number) const; // Button1 ... Button7
    // "Оцінка готового трансформатора", beneath the design's buttons, last in the tab order.
    QPushButton *judgeButton() const { return m_button8; }

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();

    // Builds window W, shows it modally in the hub's place and destroys it when it is closed.
    template <class W>
    void showOnDemand(QPushButton *pressed);

    QFrame *m_bevel2;
    QLabel *m_image1;
    QFrame *m_bevel1;
    QLabel *m_image2;
    QLabel *m_label6;
    QLabel *m_label2;
    QPushButton *m_buttons[7];
    QPushButton *m_button8;
};
