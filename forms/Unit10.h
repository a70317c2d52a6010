#pragma once

#include "app/form_base.h"

#include <QPointer>

class QFrame;
class QPushButton;
class TFrame24;

// Remarks on the earlier stages: the tall remarks picture in a scrolling frame; built anew by the
// help hub on each press.
class TForm10 : public TFormBase {
    Q_OBJECT

public:
    TForm10();
    void FormClose() override;

    // The frame with the picture; null once "Закрити" has destroyed it.
    TFrame24 *frame241() const;

private:
    void Button1Click();

    QFrame *m_bevel1;
    QPointer<TFrame24> m_frame241;
    QPushButton *m_button1;
};
