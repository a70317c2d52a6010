#include "app/window_registry.h"

#include "app/design_timer.h"
#include "app/form_base.h"
#include "app/startup_trace.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace app {

namespace {
WindowRegistry *s_registry = nullptr; // the one registry, set while it exists
}

WindowRegistry::WindowRegistry(UiServices &services) : m_services(&services), m_timerClock(&qtTimerClock())
{
    if (s_registry)
        throw std::logic_error("a window registry exists already");
    s_registry = this;
}

WindowRegistry::~WindowRegistry()
{
    destroyAll();
    s_registry = nullptr;
}

WindowRegistry &WindowRegistry::instance()
{
    if (!s_registry)
        throw std::logic_error("no window registry");
    return *s_registry;
}

bool WindowRegistry::exists()
{
    return s_registry != nullptr;
}

void WindowRegistry::add(TFormBase *window)
{
    const char *name = window->metaObject()->className();
    if (find(name))
        throw std::logic_error(std::string("a window of class ") + name + " exists already");
    // A window built by create<T>() of a declared class is that declared window.
    m_declared.erase(
        std::remove_if(m_declared.begin(), m_declared.end(), [name](const Declared &d) { return d.className == name; }),
        m_declared.end());
    m_windows.push_back(window);
    if (!m_mainWindow && (m_mainClass.empty() || m_mainClass == name))
        m_mainWindow = window;
}

void WindowRegistry::remove(TFormBase *window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    if (m_mainWindow == window)
        m_mainWindow = nullptr;
}

TFormBase *WindowRegistry::find(const char *className) const
{
    for (TFormBase *window : m_windows)
        if (std::strcmp(window->metaObject()->className(), className) == 0)
            return window;
    return nullptr;
}

TFormBase *WindowRegistry::mainWindow() const
{
    return m_mainWindow;
}

void WindowRegistry::declare(const char *className, std::function<TFormBase *()> build)
{
    if (find(className) || isDeclared(className))
        throw std::logic_error(std::string("a window of class ") + className + " exists already");
    if (m_mainClass.empty() && !m_mainWindow)
        m_mainClass = className;
    m_declared.push_back({className, std::move(build)});
}

bool WindowRegistry::isDeclared(const char *className) const
{
    return std::any_of(m_declared.begin(), m_declared.end(),
                       [className](const Declared &d) { return d.className == className; });
}

TFormBase *WindowRegistry::findOrBuild(const char *className)
{
    if (TFormBase *window = find(className))
        return window;
    const auto it = std::find_if(m_declared.begin(), m_declared.end(),
                                 [className](const Declared &d) { return d.className == className; });
    if (it == m_declared.end())
        return nullptr;
    // While it is being built the window is not there yet, as for a window built by create<T>().
    const std::function<TFormBase *()> build = std::move(it->build);
    m_declared.erase(it);
    TFormBase *window = build();
    traceStartup(className);
    // Whatever was waiting for the window is done to it now, in the order it was asked for.
    for (std::size_t i = 0; i < m_pendingActions.size();) {
        if (m_pendingActions[i].className == className) {
            const std::function<void(TFormBase *)> action = std::move(m_pendingActions[i].action);
            m_pendingActions.erase(m_pendingActions.begin() + static_cast<std::ptrdiff_t>(i));
            action(window);
        } else {
            ++i;
        }
    }
    return window;
}

bool WindowRegistry::buildNextDeclared()
{
    if (m_declared.empty())
        return false;
    const std::string className = m_declared.front().className;
    findOrBuild(className.c_str());
    return true;
}

void WindowRegistry::whenBuilt(const char *className, std::function<void(TFormBase *)> action)
{
    if (TFormBase *window = find(className)) {
        action(window);
        return;
    }
    m_pendingActions.push_back({className, std::move(action)});
}

void WindowRegistry::destroyAll()
{
    // Nothing declared is built while the program ends.
    m_declared.clear();
    m_pendingActions.clear();
    while (!m_windows.empty())
        delete m_windows.back(); // the window's destructor removes it
}

ModalDisplay *WindowRegistry::modalDisplayOf(const TFormBase *window) const
{
    for (ModalDisplay *display : m_modalDisplays)
        if (display->window == window)
            return display;
    return nullptr;
}

void buildDeclaredWindows()
{
    while (WindowRegistry::instance().buildNextDeclared()) {
    }
}

void destroy(TFormBase *window)
{
    delete window;
}

} // namespace app
