#include "app/startup.h"

#include "app/fonts.h"
#include "app/pictures.h"
#include "app/splash_display.h"
#include "app/startup_checks.h"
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

#include <QApplication>
#include <QIcon>

namespace app {

StartupSteps programStartupSteps()
{
    return {lookUpHandbook, checkOwnKey, displaySplash};
}

void initialiseApplication()
{
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    // Windows are hidden and shown during hand-overs; only the end request ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    registerFontSubstitutes();
    QApplication::setWindowIcon(QIcon(programIcon()));
}

void createStartupWindows()
{
    create<TForm1>();
    create<TForm2>();
    create<TForm3>();
    create<TForm4>();
    create<TForm5>();
    create<TForm6>();
    create<TForm8>();
    create<TForm9>();
    create<TForm11>();
    create<TForm12>();
    create<TForm14>();
    create<TForm19>();
    create<TForm20>();
    create<TForm21>();
    create<TForm23>();
    create<TZast>();
}

void showHubAtStartup()
{
    showModal(window<TForm14>());
}

void runMainPhase()
{
    if (endRequested())
        return;
    show(window<TForm1>());
    runEventLoop();
}

void runStartup(const StartupSteps &steps)
{
    createStartupWindows();
    if (steps.lookUpHandbook)
        steps.lookUpHandbook();
    if (steps.checkOwnKey)
        steps.checkOwnKey();
    if (steps.displaySplash)
        steps.displaySplash();
    showHubAtStartup();
    runMainPhase();
}

} // namespace app
