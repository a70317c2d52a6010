#pragma once

#include <QPointer>

#include <memory>
#include <vector>

class QEventLoop;
class TFormBase;

namespace app {

class UiServices;

// One running modal display: its window, its nested event loop and whether its end is marked.
struct ModalDisplay {
    TFormBase *window = nullptr;
    QEventLoop *loop = nullptr;
    bool endMarked = false;
};

// The set of windows of the program: each window class has at most one instance, reachable by
// its class name. It also holds the program's run state (the end request, the running modal
// displays, the main event loop) and the services the windows use. Exactly one registry exists
// while the program (or a test) runs; the windows reach it through instance().
class WindowRegistry {
public:
    explicit WindowRegistry(UiServices &services);
    ~WindowRegistry(); // destroys every window still registered, newest first
    WindowRegistry(const WindowRegistry &) = delete;
    WindowRegistry &operator=(const WindowRegistry &) = delete;

    static WindowRegistry &instance();
    static bool exists();

    // Windows.
    void add(TFormBase *window); // a second window of a registered class is refused
    void remove(TFormBase *window);
    TFormBase *find(const char *className) const;
    TFormBase *mainWindow() const; // the first window added
    const std::vector<TFormBase *> &windows() const { return m_windows; }
    void destroyAll();

    UiServices &services() { return *m_services; }
    void setServices(UiServices &services) { m_services = &services; }

    // Run state, kept by the window primitives.
    bool endRequested() const { return m_endRequested; }
    void setEndRequested() { m_endRequested = true; }
    std::vector<ModalDisplay *> &modalDisplays() { return m_modalDisplays; }
    ModalDisplay *modalDisplayOf(const TFormBase *window) const;
    QEventLoop *mainLoop() const { return m_mainLoop; }
    void setMainLoop(QEventLoop *loop) { m_mainLoop = loop; }

private:
    UiServices *m_services;
    std::vector<TFormBase *> m_windows;
    TFormBase *m_mainWindow = nullptr;
    bool m_endRequested = false;
    std::vector<ModalDisplay *> m_modalDisplays;
    QEventLoop *m_mainLoop = nullptr;
};

// The window of class T, or nullptr when none exists.
template <class T>
T *window()
{
    return static_cast<T *>(WindowRegistry::instance().find(T::staticMetaObject.className()));
}

// Builds a window of class T, hidden, and registers it. The first window built is the main window.
template <class T>
T *create()
{
    auto owned = std::make_unique<T>();
    WindowRegistry::instance().add(owned.get());
    return owned.release();
}

// Destroys a window (its registration ends with it).
void destroy(TFormBase *window);

} // namespace app
