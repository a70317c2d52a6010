#pragma once

// The family of anode characteristics Ia = f(Ua) of an output tube, with the load line through a and b.

#include "canvas.h"

struct AnodeGraphOptions {
    bool showLoadLine = true;
    bool showPointB = true;
    bool showIz = false;     // the middle curve and the current Iz where the load line crosses it
    bool showShifts = false; // arrows: b moves left and up, a moves right and down
    bool compact = false;    // a small copy: only the curves of a and b are named
};

void drawAnodeGraph(Canvas &c, const QRectF &plot, const AnodeGraphOptions &options);
