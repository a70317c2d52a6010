#pragma once

#include "app/form_base.h"

class QTimer;

// Splash window: a timed picture shown once during start-up.
class TZast : public TFormBase {
    Q_OBJECT

public:
    TZast();

    // Sets both timers' intervals; a new interval restarts the timer's count, 0 stops it.
    void setTimerIntervals(int timer1Ms, int timer2Ms);

private:
    void Timer1Timer();

    QTimer *m_timer1;
    QTimer *m_timer2;
};
