#pragma once

#include "calc/ui_effects.h"

#include <QString>

#include <functional>

class QLabel;

namespace app {

// Sets a label's caption and sizes the label to it, as an auto-sized label does: an empty
// caption leaves it zero pixels wide.
void setLabelCaption(QLabel *label, const QString &caption);

// Writes a calculation's text into the control it names (a label gets its caption and is sized
// to it, an edit gets its text).
void setTargetText(UiTarget target, const QString &text);

// Replays a calculation's effects in order: texts, beeps through the beep seam, the calculation
// error box; hand-overs go to `handOver`, which the calling window supplies.
void replayEffects(const UiEffects &effects, const std::function<void(UiEffect::Kind)> &handOver);

} // namespace app
