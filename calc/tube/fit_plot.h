#pragma once

#include "calc/tube/curves.h"
#include "calc/tube/equations.h"
#include "calc/tube/fit.h"

#include <optional>
#include <vector>

// The fitted set's curves through the builder's points, for drawing them over the points: one
// curve per curve of the points (the same Ug2 and Ug1), over the anode voltages the points span.
namespace tube {

inline constexpr int kFittedCurvePoints = 120;

struct FittedCurve {
    std::optional<double> ug2;      // V (nullopt for a triode)
    double ug1 = 0;                 // V
    std::vector<CurvePoint> points; // Ua in V, the set's anode current in A
};

// For each of `curves` (fitCurves()), the current of `params` at kFittedCurvePoints anode voltages
// evenly from 0 to `uaMax` (V); a curve stops where its current passes `iLimit` (A), so that a
// triode's steep rise does not stretch the plot.
std::vector<FittedCurve> fittedCurves(const Params &params, const std::vector<FitCurve> &curves, double uaMax,
                                      double iLimit);

} // namespace tube
