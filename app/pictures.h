#pragma once

#include <QPixmap>

namespace app {

// The help hub's photograph, 699 x 402.
QPixmap hubPhotograph();

// The program's 32 x 32 icon.
QPixmap programIcon();

} // namespace app
