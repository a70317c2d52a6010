#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QEventLoop;
class TFormBase;

namespace app {

class UiServices;
class TimerClock;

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
    TFormBase *find(const char *className) const; // a window that is built, or nullptr
    // The main window: the first window declared, or without declarations the first window added.
    TFormBase *mainWindow() const;
    const std::vector<TFormBase *> &windows() const { return m_windows; } // the windows built
    void destroyAll();

    // Declared windows: a window that exists for the program from its declaration on, but is built
    // only when it is first asked for (findOrBuild(), app::window<T>()) or by buildNextDeclared().
    // Nothing can tell it was not built earlier: whoever looks at it gets it built first.
    void declare(const char *className, std::function<TFormBase *()> build);
    bool isDeclared(const char *className) const; // declared and not built yet
    // The window of the class, built now if it is declared and not built yet; nullptr when the class
    // is neither built nor declared (or is being built).
    TFormBase *findOrBuild(const char *className);
    // Builds the first declared window not built yet, in the order of declaration; false if none is left.
    bool buildNextDeclared();
    // Runs `action` on the window of the class: at once if it is built, else right after it is built.
    void whenBuilt(const char *className, std::function<void(TFormBase *)> action);

    UiServices &services() { return *m_services; }
    void setServices(UiServices &services) { m_services = &services; }
    // The clock of the windows' timers (Qt's unless a test sets its own before building windows).
    TimerClock &timerClock() { return *m_timerClock; }
    void setTimerClock(TimerClock &clock) { m_timerClock = &clock; }

    // Run state, kept by the window primitives.
    bool endRequested() const { return m_endRequested; }
    void setEndRequested() { m_endRequested = true; }
    std::vector<ModalDisplay *> &modalDisplays() { return m_modalDisplays; }
    ModalDisplay *modalDisplayOf(const TFormBase *window) const;
    QEventLoop *mainLoop() const { return m_mainLoop; }
    void setMainLoop(QEventLoop *loop) { m_mainLoop = loop; }

private:
    UiServices *m_services;
    TimerClock *m_timerClock;
    struct Declared {
        std::string className;
        std::function<TFormBase *()> build;
    };
    struct PendingAction {
        std::string className;
        std::function<void(TFormBase *)> action;
    };

    std::vector<TFormBase *> m_windows;
    TFormBase *m_mainWindow = nullptr;
    std::string m_mainClass; // the class of the main window, once one is declared
    std::vector<Declared> m_declared;
    std::vector<PendingAction> m_pendingActions;
    bool m_endRequested = false;
    std::vector<ModalDisplay *> m_modalDisplays;
    QEventLoop *m_mainLoop = nullptr;
};

// The window of class T, or nullptr when none exists; a declared window is built on this first request.
template <class T>
T *window()
{
    return static_cast<T *>(WindowRegistry::instance().findOrBuild(T::staticMetaObject.className()));
}

// Builds a window of class T, hidden, and registers it. The first window built is the main window.
template <class T>
T *create()
{
    auto owned = std::make_unique<T>();
    WindowRegistry::instance().add(owned.get());
    return owned.release();
}

// Declares the window of class T, built hidden when it is first asked for (see WindowRegistry::declare()).
template <class T>
void declare()
{
    WindowRegistry::instance().declare(T::staticMetaObject.className(),
                                       [] { return static_cast<TFormBase *>(create<T>()); });
}

// Builds every declared window not built yet, in the order of declaration.
void buildDeclaredWindows();

// Runs `action` on the window of class T once it is built (at once if it is).
template <class T>
void whenBuilt(std::function<void(T *)> action)
{
    WindowRegistry::instance().whenBuilt(T::staticMetaObject.className(),
                                         [action = std::move(action)](TFormBase *w) { action(static_cast<T *>(w)); });
}

// Destroys a window (its registration ends with it).
void destroy(TFormBase *window);

} // namespace app
