#include "app/startup_checks.h"

namespace app {

// The handbook connection fills these two in; until then the handbook counts as not looked up.
// They reach the controls through window<TForm1>()->handbookButton() and window<TForm14>()->button(6).
void lookUpHandbook()
{
}

void checkOwnKey()
{
}

} // namespace app
