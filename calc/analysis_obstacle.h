#pragma once

#include "calc/stage_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What stops the analysis of a record, said as the user can mend it: the entered fields to change
// and what is wrong with them. The transformer calculation may finish with figures the analysis
// cannot use (a negative Ri, a core so large that the primary gets no whole turn); the windows and
// valvorix-calc then name the field instead of a general refusal.
namespace analysis {

// An entered field of the design.
struct InputField {
    std::string_view name;    // as valvorix-calc names it: "Ri", "CoreA", "Efficiency"
    std::string_view caption; // as its window labels it: "Ri, Ом", "a, см"
    bool onTransformerWindow; // "Дані про трансформатор", else the first window
};

struct Obstacle {
    std::vector<const InputField *> fields; // the fields to change, all on one window, in its order
    std::string_view problem;               // Ukrainian, what is wrong, no full stop
};

// The first thing, in the order the calculation reads the fields, that stops analyseDesign() on
// this record; nullopt when the analysis can run (analyseDesign() returns a value exactly then).
std::optional<Obstacle> analysisObstacle(const TStageData &stage);

// The refusal for the windows, naming the fields by their captions and windows:
// "Аналіз неможливий через поле «Ri, Ом» першого вікна: внутрішній опір лампи не може бути від'ємним."
std::string obstacleMessage(const Obstacle &obstacle);
// The same for valvorix-calc, naming the fields as its arguments do:
// "аналіз неможливий через Ri: внутрішній опір лампи не може бути від'ємним"
std::string obstacleLine(const Obstacle &obstacle);

} // namespace analysis
