#include "app/startup_checks.h"

namespace app {

// The handbook connection fills these two in; until then the handbook counts as not looked up.
void lookUpHandbook()
{
}

void checkOwnKey()
{
}

} // namespace app
