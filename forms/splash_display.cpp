#include "forms/splash_display.h"

#include "app/startup_trace.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "forms/Zastavka.h"

namespace program {

namespace {
constexpr int kSplashDurationMs = 3000;
constexpr int kFirstProgressStepMs = 10;
} // namespace

void displaySplash()
{
    TZast *splash = app::window<TZast>();
    splash->setTimerIntervals(kSplashDurationMs, kFirstProgressStepMs);
    app::traceStartup("splash display begins");
    app::showModal(splash);
    splash->setTimerIntervals(0, 0);
    splash->releaseAfterDisplay();
}

} // namespace program
