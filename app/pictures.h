#pragma once

#include <QPixmap>

namespace app {

// The help hub's photograph, 699 x 402. Until the photograph itself is embedded this is a plain
// light picture of that size.
QPixmap hubPhotograph();

// The program's 32 x 32 icon.
QPixmap programIcon();

} // namespace app

namespace app {

// The 32 x 32 glyph of the handbook button: a red book.
QPixmap handbookGlyph();

} // namespace app
