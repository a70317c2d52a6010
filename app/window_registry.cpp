#include "app/window_registry.h"

#include "app/form_base.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace app {

namespace {
WindowRegistry *s_registry = nullptr; // the one registry, set while it exists
}

WindowRegistry::WindowRegistry(UiServices &services) : m_services(&services)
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
    m_windows.push_back(window);
    if (!m_mainWindow)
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

void WindowRegistry::destroyAll()
{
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

void destroy(TFormBase *window)
{
    delete window;
}

} // namespace app
