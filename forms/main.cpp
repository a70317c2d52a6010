#include "app/startup_trace.h"
#include "app/ui_services.h"
#include "app/window_registry.h"
#include "forms/startup.h"
#include "resources/resources.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    app::traceStartup("main() entered");
    QApplication application(argc, argv);
    app::traceStartup("QApplication built");
    initValvorixResources();
    program::initialiseApplication();
    app::traceStartup("application initialised (title, fonts, icon)");
    app::QtUiServices services;
    {
        app::WindowRegistry registry(services);
        program::runStartup(program::programStartupSteps());
    } // every window that still exists is destroyed; nothing is written anywhere
    return 0;
}
