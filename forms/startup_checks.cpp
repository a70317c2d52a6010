#include "forms/startup_checks.h"

#include "app/ui_services.h"
#include "app/window_registry.h"
#include "forms/Unit1.h"
#include "forms/Unit14.h"
#include "handbook/handbook_lookup.h"

#include <QPushButton>

namespace program {

namespace {

// The start-up messages, one plain message box after another; each waits for its "OK".
void showMessages(const std::vector<std::string> &messages)
{
    for (const std::string &text : messages)
        app::plainMessage(QString::fromStdString(text));
}

} // namespace

// The handbook lookup on this system's registry: its messages first, while no window is visible;
// then "Довідник" enabled or disabled for the whole run, its library path, and the hub's
// "Як під'єднати довідник" when the handbook is not connected.
void lookUpHandbook()
{
    const HandbookStartup startup = ::lookUpHandbook(*::openSystemRegistry());
    showMessages(startup.messages);
    // Done to the windows when they are built (at once if they are).
    app::whenBuilt<TForm1>([startup](TForm1 *form1) {
        form1->handbookButton()->setEnabled(startup.handbookButtonEnabled);
        form1->connectHandbook(startup.libraryPath);
    });
    if (startup.connectHelpVisible)
        app::whenBuilt<TForm14>([](TForm14 *hub) { hub->button(6)->show(); });
}

// The program's own key: one message when its value "shlyah" is missing.
void checkOwnKey()
{
    HandbookStartup startup;
    ::checkOwnKey(*::openSystemRegistry(), startup);
    showMessages(startup.messages);
}

} // namespace program
