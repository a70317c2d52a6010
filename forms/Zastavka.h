#pragma once

#include "app/form_base.h"

class QFrame;
class QLabel;

namespace app {
class DesignTimer;
class SegmentedProgressBar;
} // namespace app

// Splash window: a timed picture shown once during start-up. Its progress bar fills in steps at
// ever longer intervals, and Timer1 closes it.
class TZast : public TFormBase {
    Q_OBJECT

public:
    TZast();

    // Sets both timers' intervals; a new interval restarts the timer's count, 0 stops it.
    void setTimerIntervals(int timer1Ms, int timer2Ms);
    // After its one display the window is never shown again: its picture and its native window
    // with its back buffer are given back; the window itself lives on, hidden, with its timers.
    void releaseAfterDisplay();

private:
    void Timer1Timer();
    void Timer2Timer();

    QLabel *m_image1;
    QFrame *m_bevel1;
    QFrame *m_bevel2;
    app::SegmentedProgressBar *m_progressBar1;
    app::DesignTimer *m_timer1;
    app::DesignTimer *m_timer2;
};
