#pragma once

#include "calc/ui_effects.h"

#include <QString>

#include <functional>

namespace app {

// Writes a calculation's text into the control it names (a label gets its caption and is sized
// to it, an edit gets its text).
void setTargetText(UiTarget target, const QString &text);

// Replays a calculation's effects in order: texts, beeps through the beep seam, the calculation
// error box; hand-overs go to `handOver`, which the calling window supplies.
void replayEffects(const UiEffects &effects, const std::function<void(UiEffect::Kind)> &handOver);

} // namespace app
