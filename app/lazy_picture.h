#pragma once

#include "resources/picture_table.h"

class QLabel;

namespace app {

// Gives `label` one of the program's pictures, drawn at its own size from the label's top-left
// corner and cut off by the label's box. The picture stays compressed in the resources until the
// label is first shown, and is decoded then, once: building a window that is not on screen decodes
// nothing. The label keeps the geometry its window gives it.
void setPictureWhenShown(QLabel *label, Picture picture);

} // namespace app
