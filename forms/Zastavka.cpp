#include "forms/Zastavka.h"

#include "app/handler_guard.h"
#include "app/window_primitives.h"

#include <QTimer>

namespace {

constexpr int kTimerIntervalAtCreationMs = 1000;

// A timer interval as the window's design understands it: 0 stops the timer, any other value
// restarts its count with the new interval.
void setInterval(QTimer *timer, int ms)
{
    if (ms == 0) {
        timer->stop();
        return;
    }
    timer->start(ms);
}

} // namespace

TZast::TZast() : TFormBase(QStringLiteral("Zastavka"), QSize(400, 264), TitleButtons::NoTitleBar)
{
    setObjectName(QStringLiteral("Zast"));
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    app::connectGuarded(m_timer1, &QTimer::timeout, this, &TZast::Timer1Timer);
    setInterval(m_timer1, kTimerIntervalAtCreationMs);
    setInterval(m_timer2, kTimerIntervalAtCreationMs);
}

void TZast::setTimerIntervals(int timer1Ms, int timer2Ms)
{
    setInterval(m_timer1, timer1Ms);
    setInterval(m_timer2, timer2Ms);
}

void TZast::Timer1Timer()
{
    app::close(this);
}
