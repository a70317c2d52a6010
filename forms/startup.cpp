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

#include <QApplication>
#include <QIcon>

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

namespace {

template <class T>
void createTraced()
{
    app::create<T>();
    app::traceStartup(T::staticMetaObject.className());
}

} // namespace

void createStartupWindows()
{
    createTraced<TForm1>();
    createTraced<TForm2>();
    createTraced<TForm3>();
    createTraced<TForm4>();
    createTraced<TForm5>();
    createTraced<TForm6>();
    createTraced<TForm8>();
    createTraced<TForm9>();
    createTraced<TForm11>();
    createTraced<TForm12>();
    createTraced<TForm14>();
    createTraced<TForm19>();
    createTraced<TForm20>();
    createTraced<TForm21>();
    createTraced<TForm23>();
    createTraced<TZast>();
}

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
    createStartupWindows();
    if (steps.lookUpHandbook)
        steps.lookUpHandbook();
    app::traceStartup("handbook lookup");
    if (steps.checkOwnKey)
        steps.checkOwnKey();
    app::traceStartup("own-key check");
    if (steps.displaySplash)
        steps.displaySplash();
    showHubAtStartup();
    runMainPhase();
}

} // namespace program
