#include "app/splash_display.h"

#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "forms/Zastavka.h"

namespace app {

namespace {
constexpr int kSplashDurationMs = 3000;
constexpr int kFirstProgressStepMs = 10;
} // namespace

void displaySplash()
{
    TZast *splash = window<TZast>();
    splash->setTimerIntervals(kSplashDurationMs, kFirstProgressStepMs);
    showModal(splash);
    splash->setTimerIntervals(0, 0);
}

} // namespace app
