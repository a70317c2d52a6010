#include "forms/startup.h"

#include "app/fonts.h"
#include "app/pictures.h"
#include "app/startup_trace.h"
#include "app/ui_services.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "forms/Unit1.h"
#include "forms/Unit11.h"
#include "forms/Unit12.h"
#include "forms/Unit14.h"
#include "forms/Unit19.h"
#include "forms/Unit2.h"
#include "forms/Unit20.h"
#include "forms/Unit21.h"
#include "forms/Unit23.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"
#include "forms/Unit8.h"
#include "forms/Unit9.h"
#include "forms/Zastavka.h"
#include "forms/splash_display.h"
#include "forms/startup_checks.h"

#include "app/handler_guard.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

namespace program {

StartupSteps programStartupSteps()
{
    return {lookUpHandbook, checkOwnKey, displaySplash};
}

void initialiseApplication()
{
    QApplication::setApplicationName(QString::fromLatin1(app::kApplicationTitle));
    // Windows are hidden and shown during hand-overs; only the end request ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    app::registerFontSubstitutes();
    QApplication::setWindowIcon(QIcon(app::programIcon()));
}

void declareStartupWindows()
{
    app::declare<TForm1>();
    app::declare<TForm2>();
    app::declare<TForm3>();
    app::declare<TForm4>();
    app::declare<TForm5>();
    app::declare<TForm6>();
    app::declare<TForm8>();
    app::declare<TForm9>();
    app::declare<TForm11>();
    app::declare<TForm12>();
    app::declare<TForm14>();
    app::declare<TForm19>();
    app::declare<TForm20>();
    app::declare<TForm21>();
    app::declare<TForm23>();
    app::declare<TZast>();
}

void createStartupWindows()
{
    declareStartupWindows();
    app::buildDeclaredWindows();
}

namespace {

// Builds the declared windows one at a time, each on a turn of its own of the running event loop,
// from the splash window's first paint on: the splash is on the screen while the windows behind it
// are built, and its timers' ticks fall between two windows.
class BuildBehindSplash : public QObject {
public:
    explicit BuildBehindSplash(QWidget *splash) { splash->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &BuildBehindSplash::buildNext);
        }
        return false;
    }

private:
    void buildNext()
    {
        bool more = false;
        app::guarded([&more] { more = app::WindowRegistry::instance().buildNextDeclared(); });
        if (more)
            QTimer::singleShot(0, this, &BuildBehindSplash::buildNext);
    }
};

} // namespace

void showHubAtStartup()
{
    app::showModal(app::window<TForm14>());
}

void runMainPhase()
{
    if (app::endRequested())
        return;
    app::show(app::window<TForm1>());
    app::runEventLoop();
}

void runStartup(const StartupSteps &steps)
{
    // Step 2. The sixteen windows exist from here on: each is built when it is first asked for, so
    // nothing can tell that it was not built now. The splash window is built at once (its timers
    // run from its creation); the first window and the hub, whose fonts take most of the time, are
    // built behind the splash once it is on the screen, and every window is built before the hub.
    declareStartupWindows();
    app::window<TZast>();
    if (steps.lookUpHandbook)
        steps.lookUpHandbook();
    app::traceStartup("handbook lookup");
    if (steps.checkOwnKey)
        steps.checkOwnKey();
    app::traceStartup("own-key check");
    {
        BuildBehindSplash behind(app::window<TZast>());
        if (steps.displaySplash)
            steps.displaySplash();
    }
    app::buildDeclaredWindows();
    app::traceStartup("every window built");
    showHubAtStartup();
    runMainPhase();
}

} // namespace program
