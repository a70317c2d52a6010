#pragma once

#include <array>

class QWidget;

// The title-bar buttons of a window as an X11 window manager learns them: the _MOTIF_WM_HINTS
// property, whose functions say what the user may do with the window and whose decorations say
// what the frame shows. Qt's window flags alone leave the decorations unset for some windows, so
// that a window manager which honours the property draws minimise, maximise and close on all.
namespace app {

// The five 32-bit fields of the property: flags, functions, decorations, input mode, status.
using MotifHints = std::array<long, 5>;

inline constexpr long kMotifHintsFunctions = 1;
inline constexpr long kMotifHintsDecorations = 2;
inline constexpr long kMotifFunctionResize = 2;
inline constexpr long kMotifFunctionMove = 4;
inline constexpr long kMotifFunctionMinimize = 8;
inline constexpr long kMotifFunctionMaximize = 16;
inline constexpr long kMotifFunctionClose = 32;
inline constexpr long kMotifDecorBorder = 2;
inline constexpr long kMotifDecorResizeHandle = 4;
inline constexpr long kMotifDecorTitle = 8;
inline constexpr long kMotifDecorMenu = 16;
inline constexpr long kMotifDecorMinimize = 32;
inline constexpr long kMotifDecorMaximize = 64;

// A fixed single border: movable, never resized or maximised, unless `resizable` (a sizing border
// and a maximise button). `hasTitleBar` false: no border and no title bar at all.
MotifHints motifHints(bool hasTitleBar, bool systemMenuAndClose, bool minimize, bool resizable = false);

// Writes the property onto the window's X11 window; does nothing on other platforms. The window
// must have its native window (QWidget::winId()).
void setMotifHints(QWidget *window, const MotifHints &hints);

} // namespace app
