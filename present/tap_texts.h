#pragma once

#include "present/analysis_view.h"

#include <optional>
#include <string>
#include <vector>

// The taps on the winding sheet, as the analysis window's page "Намотка", its PDF sheet and the
// readable summary of valvorix-calc show them: the ultralinear screen taps of the two primary
// halves and the table of the secondary's loudspeaker taps. Each text is empty (each list empty)
// when the design has no such taps.
namespace present {

// ---- Screen taps ------------------------------------------------------------------------------

// "Відводи екранних сіток (ультралінійне ввімкнення, 43 %)".
std::string screenTapsHeading(const AnalysisView &view, char separator);
// One line a half, A then B: the tap's turn from anode A, its turns from the centre tap and the
// fraction as wound, its section and layer, whether it is mid-layer, and the nearest layer end
// with the fraction that end gives.
std::vector<std::string> screenTapLines(const AnalysisView &view, char separator);
// Why both taps stand at the same turns from the centre tap, and that the taps change no figure.
std::vector<std::string> screenTapNotes(const AnalysisView &view);

// ---- Loudspeaker taps -------------------------------------------------------------------------

// "Відводи вторинної".
std::string secondaryTapsHeading(const AnalysisView &view);
// How every parallel secondary section is wound to the largest tap and tapped.
std::string secondaryTapsIntro(const AnalysisView &view, char separator);
// The table's columns: "Гучномовець", "Витків від спільного кінця", "Raa з цим гучномовцем",
// "Провід", "Де вивести".
std::vector<std::string> secondaryTapColumns();
// One row a tap, in ascending impedance.
struct SecondaryTapRow {
    std::string speaker, turns, raa, wire, where;
};
std::vector<SecondaryTapRow> secondaryTapRows(const AnalysisView &view, char separator);
// What the Raa in brackets is measured against, that the response and the copper loss are for the
// design's Rn, and, with a tap below Rn, what its current does to the wire.
std::vector<std::string> secondaryTapNotes(const AnalysisView &view, char separator);
// "АЧХ і втрати в міді розраховано для Rн = 8 Ом (відвід 8 Ом)." with loudspeaker taps; "" without.
std::string designTapNote(const AnalysisView &view, char separator);

} // namespace present
