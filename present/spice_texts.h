#pragma once

#include "calc/spice/spice_design.h"

#include <string>
#include <string_view>

// The words of the SPICE export, as the windows and valvorix-calc say them.
namespace present {

// The button of the analysis window and of the judge's window.
inline constexpr std::string_view kSpiceExportButton = "Експорт SPICE…";
// The save dialog's title and its one filter.
inline constexpr std::string_view kSpiceDialogTitle = "Експорт SPICE";
inline constexpr std::string_view kSpiceFilter = "Список з'єднань SPICE (*.cir)";
// What is written, as the messages name it ("список з'єднань SPICE не записано").
inline constexpr std::string_view kSpiceWhat = "список з'єднань SPICE";

// Why no netlist can be written for the transformer, without a full stop:
// "модель не дає величин трансформатора: схему секціонування не намотати".
std::string spiceRefusalText(spice::Refusal refusal);

// The window's message when no netlist can be written: "Список з'єднань SPICE не записано: <why>."
std::string spiceNotWrittenMessage(spice::Refusal refusal);

// The line of the window's status after an export: "Список з'єднань SPICE збережено: «<path>»."
inline constexpr std::string_view kSpiceSavedBefore = "Список з'єднань SPICE збережено: «";
inline constexpr std::string_view kSpiceSavedAfter = "».";

} // namespace present
