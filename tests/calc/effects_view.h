#pragma once

#include "calc/ui_effects.h"

#include <map>
#include <optional>
#include <string>

// The texts the effects leave in each control (replayed over empty start texts) and the beeps.
struct EffectsView {
    std::map<UiTarget, std::string> texts;
    int beeps = 0;
    bool errorBox = false;
    bool beepBeforeBox = false; // a beep came before the error box
    bool beepAfterBox = false;  // a beep came after the error box

    explicit EffectsView(const UiEffects &effects)
    {
        for (const auto &e : effects) {
            switch (e.kind) {
            case UiEffect::Kind::SetText:
                texts[e.target] = e.text;
                break;
            case UiEffect::Kind::Beep:
                ++beeps;
                (errorBox ? beepAfterBox : beepBeforeBox) = true;
                break;
            case UiEffect::Kind::ErrorBox:
                errorBox = true;
                break;
            default:
                break;
            }
        }
    }

    std::optional<std::string> text(UiTarget target) const
    {
        const auto it = texts.find(target);
        if (it == texts.end())
            return std::nullopt;
        return it->second;
    }
};
