#pragma once

#include "calc/result_figures.h"

#include <string>
#include <variant>
#include <vector>

// The texts of the first window that a calculation writes.
enum class StageText {
    Message,   // the first red message line
    Advice,    // the second red message line
    RealPower, // the real output power, or "XXXXX"
};

// The texts of the transformer window that a calculation writes.
enum class TransformerText {
    RequiredArea, // the required core cross-section
    RealPower,    // the real output power
    Message,      // the red message line
    Efficiency,   // the efficiency field
};

// What a written text means; each window shows the kind that is its own (the results window the
// figures).
using UiTarget = std::variant<StageText, TransformerText, ResultFigure>;

// A visitor of UiTarget made of one callable for each kind: std::visit(Overloaded{...}, target).
template <typename... Callables>
struct Overloaded : Callables... {
    using Callables::operator()...;
};
// Deduces the callables from the arguments (aggregate deduction alone is not in every compiler).
template <typename... Callables>
Overloaded(Callables...) -> Overloaded<Callables...>;

// One thing a calculation does to the user interface, in the order it happens.
struct UiEffect {
    enum class Kind {
        SetText,         // write `text` into `target`
        Beep,            // the system's default sound
        ErrorBox,        // the modal calculation error box with `text`
        OpenTransformer, // the check passed: hide the first window, ask the core type, show the transformer window
        ShowResults,     // show the results window
        HideTransformer, // hide the transformer window
    };
    Kind kind;
    UiTarget target = StageText::Message; // of SetText only
    std::string text;

    bool operator==(const UiEffect &) const = default;
};

using UiEffects = std::vector<UiEffect>;

// Records effects in order; calculations write through it.
class UiEffectLog {
public:
    void setText(UiTarget target, std::string text)
    {
        m_effects.push_back({UiEffect::Kind::SetText, target, std::move(text)});
    }
    void beep() { m_effects.push_back({UiEffect::Kind::Beep, {}, {}}); }
    void errorBox(std::string text) { m_effects.push_back({UiEffect::Kind::ErrorBox, {}, std::move(text)}); }
    void handOver(UiEffect::Kind kind) { m_effects.push_back({kind, {}, {}}); }
    const UiEffects &effects() const { return m_effects; }
    UiEffects take() { return std::move(m_effects); }

private:
    UiEffects m_effects;
};
