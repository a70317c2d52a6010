#pragma once

#include <string>
#include <vector>

// The texts a calculation writes into windows, named after the window and control.
enum class UiTarget {
    Form1Label1,  // first window, first red message line
    Form1Label16, // first window, second red message line
    Form1Label20, // first window, real output power or "XXXXX"
    Form2Label2,  // transformer window, required core cross-section
    Form2Label3,  // transformer window, real output power
    Form2Label12, // transformer window, red message line
    Form2Edit6,   // transformer window, efficiency field
    Form4Edit1,   // results: n1
    Form4Edit2,   // results: n2
    Form4Edit3,   // results: d1
    Form4Edit4,   // results: d2
    Form4Edit5,   // results: L1
    Form4Edit6,   // results: Ls
    Form4Edit7,   // results: sigma
    Form4Edit8,   // results: distortion
    Form4Edit9,   // results: Raa
    Form4Edit10,  // results: Rk
    Form4Edit11,  // results: turns ratio
};

// One thing a calculation does to the user interface, in the order it happens.
struct UiEffect {
    enum class Kind {
        SetText,            // write `text` into `target`
        Beep,               // the system's default sound
        ErrorBox,           // the modal calculation error box with `text`
        OpenTransformer,    // the check passed: hide the first window, ask the core type, show the transformer window
        ShowResults,        // show the results window
        HideTransformer,    // hide the transformer window
    };
    Kind kind;
    UiTarget target = UiTarget::Form1Label1;
    std::string text;

    bool operator==(const UiEffect &) const = default;
};

using UiEffects = std::vector<UiEffect>;

// Records effects in order; calculations write through it.
class UiEffectLog {
public:
    void setText(UiTarget target, std::string text) { m_effects.push_back({UiEffect::Kind::SetText, target, std::move(text)}); }
    void beep() { m_effects.push_back({UiEffect::Kind::Beep, UiTarget::Form1Label1, {}}); }
    void errorBox(std::string text) { m_effects.push_back({UiEffect::Kind::ErrorBox, UiTarget::Form1Label1, std::move(text)}); }
    void handOver(UiEffect::Kind kind) { m_effects.push_back({kind, UiTarget::Form1Label1, {}}); }
    const UiEffects &effects() const { return m_effects; }
    UiEffects take() { return std::move(m_effects); }

private:
    UiEffects m_effects;
};
