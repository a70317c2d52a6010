#include "calc/tube/fit_plot.h"

#include <cmath>

namespace tube {

std::vector<FittedCurve> fittedCurves(const Params &params, const std::vector<FitCurve> &curves, double uaMax,
                                      double iLimit)
{
    std::vector<FittedCurve> fitted;
    if (!(uaMax > 0))
        return fitted;
    for (const FitCurve &c : curves) {
        FittedCurve curve{c.ug2, c.ug1, {}};
        // From Ua = 0 up to where the current leaves the plot (a triode's curve of a high grid
        // voltage rises steeply past the points).
        for (int k = 0; k < kFittedCurvePoints; ++k) {
            const double ua = uaMax * k / (kFittedCurvePoints - 1);
            const double i = isTriodeForm(params.form) ? triodeCurrent(params, ua, c.ug1)
                                                       : pentodeCurrents(params, ua, c.ug1, c.ug2.value_or(0)).ia;
            if (!std::isfinite(i) || i > iLimit)
                break;
            curve.points.push_back(CurvePoint{ua, std::max(i, 0.0)});
        }
        fitted.push_back(std::move(curve));
    }
    return fitted;
}

} // namespace tube
