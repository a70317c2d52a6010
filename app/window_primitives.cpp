#include "app/window_primitives.h"

#include "app/form_base.h"
#include "app/window_registry.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace app {

void show(TFormBase *window)
{
    if (!window->isVisible())
        window->show();
    window->raise();
    window->activateWindow();
}

void hide(TFormBase *window)
{
    window->hide();
}

void showModal(TFormBase *window)
{
    WindowRegistry &registry = WindowRegistry::instance();
    if (window->isVisible())
        throw std::logic_error("Cannot make a visible window modal");
    if (registry.endRequested())
        return;

    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    std::vector<QPointer<TFormBase>> disabled;
    for (TFormBase *other : registry.windows()) {
        if (other != window && other->isVisible() && other->isEnabled()) {
            other->setEnabled(false);
            disabled.emplace_back(other);
        }
    }

    QEventLoop loop;
    ModalDisplay display{window, &loop, false};
    registry.modalDisplays().push_back(&display);
    show(window);
    if (!display.endMarked && !registry.endRequested()) // the show handler may have closed it already
        loop.exec();
    auto &displays = registry.modalDisplays();
    displays.erase(std::remove(displays.begin(), displays.end(), &display), displays.end());

    // The display ends whatever the close handler does: an error in it is passed on only once
    // the window is hidden and the other windows are usable again.
    std::exception_ptr closeHandlerError;
    if (!registry.endRequested()) {
        try {
            window->FormClose();
        } catch (...) {
            closeHandlerError = std::current_exception();
        }
    }
    window->hide();
    for (const QPointer<TFormBase> &other : disabled)
        if (other)
            other->setEnabled(true);
    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
    if (closeHandlerError)
        std::rethrow_exception(closeHandlerError);
}

void close(TFormBase *window)
{
    WindowRegistry &registry = WindowRegistry::instance();
    if (ModalDisplay *display = registry.modalDisplayOf(window)) {
        display->endMarked = true;
        display->loop->exit(); // takes effect when the running handler returns
        return;
    }
    window->FormClose();
    if (window == registry.mainWindow()) {
        endProgram();
        return;
    }
    window->hide();
}

void endProgram()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.setEndRequested();
    for (ModalDisplay *display : registry.modalDisplays())
        display->loop->exit();
    if (QEventLoop *loop = registry.mainLoop())
        loop->exit();
}

bool endRequested()
{
    return WindowRegistry::instance().endRequested();
}

TFormBase *activeModalWindow()
{
    const auto &displays = WindowRegistry::instance().modalDisplays();
    return displays.empty() ? nullptr : displays.back()->window;
}

bool isShownModally(const TFormBase *window)
{
    return WindowRegistry::instance().modalDisplayOf(window) != nullptr;
}

void runEventLoop()
{
    WindowRegistry &registry = WindowRegistry::instance();
    if (registry.endRequested())
        return;
    QEventLoop loop;
    registry.setMainLoop(&loop);
    loop.exec();
    registry.setMainLoop(nullptr);
}

} // namespace app
