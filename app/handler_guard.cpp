#include "app/handler_guard.h"

#include "app/ui_services.h"

#include <exception>

namespace app {

void guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        try {
            standardErrorBox(QString::fromUtf8(error.what()));
        } catch (...) {
        }
    } catch (...) {
        try {
            standardErrorBox(QStringLiteral("Unknown error"));
        } catch (...) {
        }
    }
}

} // namespace app
