#include "forms/Zastavka.h"

#include "app/design_timer.h"
#include "app/handler_guard.h"
#include "app/lazy_picture.h"
#include "app/segmented_progress_bar.h"
#include "app/window_primitives.h"

#include <QFrame>
#include <QLabel>

namespace {

constexpr QSize kClientSize(400, 264);
constexpr QRect kBevel1(75, 206, 249, 33);       // lowered box round the bar, lower middle
constexpr QRect kBevel2(8, 8, 383, 249);         // raised frame, 8 px in from the edges
constexpr QRect kProgressBar1(83, 213, 233, 19); // inside Bevel1
constexpr int kTimerIntervalAtCreationMs = 1000;
constexpr int kTimer2GrowthMs = 4;
constexpr int kProgressPerTick = 3;

} // namespace

TZast::TZast() : TFormBase(QStringLiteral("Zastavka"), kClientSize, TitleButtons::NoTitleBar)
{
    setObjectName(QStringLiteral("Zast"));
    setCursor(Qt::BusyCursor); // the application-starting cursor

    // In the order they are drawn, later ones on top.
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    const PictureInfo &picture = pictureInfo(Picture::Splash);
    m_image1->setGeometry(0, 0, picture.width, picture.height); // its own size; the window cuts it off
    app::setPictureWhenShown(m_image1, Picture::Splash);

    m_bevel1 = new QFrame(this);
    m_bevel1->setObjectName(QStringLiteral("Bevel1"));
    m_bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_bevel1->setGeometry(kBevel1);

    m_bevel2 = new QFrame(this);
    m_bevel2->setObjectName(QStringLiteral("Bevel2"));
    m_bevel2->setFrameStyle(QFrame::Box | QFrame::Raised);
    m_bevel2->setGeometry(kBevel2);
    m_bevel2->setCursor(Qt::WaitCursor);

    m_progressBar1 = new app::SegmentedProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setPosition(0);
    m_progressBar1->setGeometry(kProgressBar1);
    m_progressBar1->setCursor(Qt::WaitCursor);

    // Both timers count from the window's creation.
    m_timer1 = new app::DesignTimer(QStringLiteral("Timer1"), kTimerIntervalAtCreationMs, this);
    m_timer2 = new app::DesignTimer(QStringLiteral("Timer2"), kTimerIntervalAtCreationMs, this);
    app::connectGuarded(m_timer1, &app::DesignTimer::timeout, this, &TZast::Timer1Timer);
    app::connectGuarded(m_timer2, &app::DesignTimer::timeout, this, &TZast::Timer2Timer);
}

void TZast::setTimerIntervals(int timer1Ms, int timer2Ms)
{
    m_timer1->setInterval(timer1Ms);
    m_timer2->setInterval(timer2Ms);
}

void TZast::releaseAfterDisplay()
{
    m_image1->clear();
    destroy();
}

// Closes the window; while it is hidden (before the display) this changes nothing.
void TZast::Timer1Timer()
{
    app::close(this);
}

// Each tick waits 4 ms longer than the one before and moves the bar on by 3.
void TZast::Timer2Timer()
{
    m_timer2->setInterval(m_timer2->interval() + kTimer2GrowthMs);
    m_progressBar1->setPosition(m_progressBar1->position() + kProgressPerTick);
}
