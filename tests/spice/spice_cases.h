#pragma once

// The designs the SPICE export is checked on: the worked example at every interleave, with ultralinear
// screen taps and in class A,
// an 8 Ω design twice, the worked stage on a Г/П core (also with an odd primary), a source without
// resistance, the worked stage for 8 Ω (and 4 Ω on Г/П) with loudspeaker taps, and the worked transformer judged with
// what an LCR meter measured and three taps, and without any measurement. Each comes with the model's own result it was
// written from.

#include "calc/judge/judge.h"
#include "calc/spice/spice_design.h"
#include "calc/winding/winding_model.h"

#include <optional>
#include <string>
#include <vector>

namespace spicetest {

struct Case {
    std::string name;
    spice::SpiceDesign design;
    winding::WindingResult model; // the model's result the design was written from
    CoreType kind = CoreType::ShShaped;
    // The hot resistance (Ω) the model gives from the common end to each tap it analysed: the tap in
    // use, for a judged transformer the whole secondary too, for a design with loudspeaker taps
    // every tap (docs/spice-export.md).
    std::vector<std::pair<long long, double>> secondaryResistances;
};

// Every design of the table, each written (a refusal throws).
std::vector<Case> designCases();

// The worked example's record (Ш), and the same stage calculated on a Г/П core or for another
// loudspeaker `rn` (Ω).
TStageData workedRecord(CoreType kind = CoreType::ShShaped, std::optional<double> rn = std::nullopt);

// The worked transformer as a builder enters it to be judged, with a decimal comma.
judge::EntryTexts workedEntryTexts();
judge::Entry entryOf(const judge::EntryTexts &texts, CoreType kind = CoreType::ShShaped);

} // namespace spicetest
