#include "app/window_decorations.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef VALVORIX_HAS_XLIB
#include <QtGui/qguiapplication_platform.h>
// Xlib last: its macros (None, Bool, Status...) would clash with names in Qt's headers.
#include <X11/Xlib.h>
#endif

namespace app {

MotifHints motifHints(bool hasTitleBar, bool systemMenuAndClose, bool minimize, bool resizable)
{
    long functions = kMotifFunctionMove;
    long decorations = 0;
    if (hasTitleBar) {
        decorations = kMotifDecorBorder | kMotifDecorTitle;
        if (systemMenuAndClose) {
            functions |= kMotifFunctionClose;
            decorations |= kMotifDecorMenu;
        }
        if (minimize) {
            functions |= kMotifFunctionMinimize;
            decorations |= kMotifDecorMinimize;
        }
        if (resizable) {
            functions |= kMotifFunctionResize | kMotifFunctionMaximize;
            decorations |= kMotifDecorResizeHandle | kMotifDecorMaximize;
        }
    }
    return {kMotifHintsFunctions | kMotifHintsDecorations, functions, decorations, 0, 0};
}

void setMotifHints([[maybe_unused]] QWidget *window, [[maybe_unused]] const MotifHints &hints)
{
#ifdef VALVORIX_HAS_XLIB
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    Display *display = x11->display();
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // Format 32 properties are passed to Xlib as longs.
    XChangeProperty(display, static_cast<::Window>(window->winId()), property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(hints.data()), static_cast<int>(hints.size()));
    XFlush(display);
#endif
}

} // namespace app
