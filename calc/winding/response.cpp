#include "calc/winding/response.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace winding {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kLowestHz = 1e-3;
constexpr double kHighestHz = 1e7;
constexpr int kBisections = 60;

double parallel(double x, double y)
{
    return x * y / (x + y);
}

// 10^(i/100) for i = −kSteps … kSteps: the steps of the search, computed once.
constexpr int kSteps = 1200;
const std::array<double, 2 * kSteps + 1> &stepFactors()
{
    static const std::array<double, 2 *kSteps + 1> factors = [] {
        std::array<double, 2 * kSteps + 1> table{};
        for (int i = -kSteps; i <= kSteps; ++i)
            table[static_cast<std::size_t>(i + kSteps)] = std::pow(10.0, i / 100.0);
        return table;
    }();
    return factors;
}

// The i-th step from the centre, 10^(i/100) apart.
double step(double centre, int i)
{
    if (i >= -kSteps && i <= kSteps)
        return centre * stepFactors()[static_cast<std::size_t>(i + kSteps)];
    return centre * std::pow(10.0, i / 100.0);
}

} // namespace

double midbandGain(const Network &net)
{
    return net.rl / (net.rs + net.r1 + net.r2 + net.rl);
}

double gainSquared(const Network &net, double f)
{
    // With the load Zl = RL' ∥ 1/(jωC), the branch Zb = R2' + jωLs + Zl and X = ωL1, the network's
    // transfer is H = jX·Zl / D, D = (Rs + R1)·(Zb + jX) + jX·Zb: the shunt jX ∥ Zb divided with
    // the source resistance, then Zl divided with R2' + jωLs. In real arithmetic.
    const double w = kTwoPi * f;
    const double a = w * net.c * net.rl;
    const double den = 1 + a * a;
    const double zlRe = net.rl / den, zlIm = -net.rl * a / den;
    const double zbRe = net.r2 + zlRe, zbIm = w * net.ls + zlIm;
    const double x = w * net.l1;
    const double source = net.rs + net.r1;
    const double dRe = source * zbRe - x * zbIm;
    const double dIm = source * (zbIm + x) + x * zbRe;
    const double mid = midbandGain(net);
    return x * x * (net.rl * net.rl / den) / (dRe * dRe + dIm * dIm) / (mid * mid);
}

double levelDb(const Network &net, double f)
{
    return 10 * std::log10(gainSquared(net, f));
}

double searchCentre(const Network &net)
{
    const double source = net.rs + net.r1;
    const double fL0 = parallel(source, net.r2 + net.rl) / (kTwoPi * net.l1);
    double fH0 = std::numeric_limits<double>::infinity();
    if (net.ls > 0)
        fH0 = std::min(fH0, (source + net.r2 + net.rl) / (kTwoPi * net.ls));
    if (net.c > 0)
        fH0 = std::min(fH0, 1 / (kTwoPi * net.c * parallel(source, net.rl)));
    if (net.ls > 0 && net.c > 0)
        fH0 = std::min(fH0, 1 / (kTwoPi * std::sqrt(net.ls * net.c)));
    if (!std::isfinite(fH0))
        fH0 = kHighestHz;
    return std::sqrt(fL0 * fH0);
}

std::string_view bandVerdictName(BandVerdict verdict)
{
    switch (verdict) {
    case BandVerdict::Met:
        return "met";
    case BandVerdict::LowEdgeMissed:
        return "low-edge-missed";
    case BandVerdict::HighEdgeMissed:
        return "high-edge-missed";
    case BandVerdict::BothMissed:
        return "both-missed";
    case BandVerdict::NoPassband:
        break;
    }
    return "no-passband";
}

BandVerdict bandVerdict(bool lowMissed, bool highMissed)
{
    if (lowMissed && highMissed)
        return BandVerdict::BothMissed;
    if (lowMissed)
        return BandVerdict::LowEdgeMissed;
    if (highMissed)
        return BandVerdict::HighEdgeMissed;
    return BandVerdict::Met;
}

namespace {

// Steps from the centre in `direction` (+1 up, −1 down) until the level falls below `level`, then
// bisects the bracket in log f.
std::optional<double> crossing(const Network &net, double level, int direction)
{
    // Compared as |H/mid|² against 10^(level/10): the same order as the levels in dB.
    const double threshold = std::pow(10.0, level / 10);
    const auto below = [&](double f) { return gainSquared(net, f) < threshold; };
    const double centre = searchCentre(net);
    if (!(gainSquared(net, centre) >= threshold))
        return std::nullopt;
    double previous = centre;
    for (int i = 1;; ++i) {
        const double f = step(centre, direction * i);
        if (!(f >= kLowestHz && f <= kHighestHz))
            return std::nullopt;
        if (below(f)) {
            // `inside` stays on the passband side, `outside` below the level.
            double inside = std::log10(previous), outside = std::log10(f);
            for (int b = 0; b < kBisections; ++b) {
                const double mid = (inside + outside) / 2;
                if (below(std::pow(10.0, mid)))
                    outside = mid;
                else
                    inside = mid;
            }
            return std::pow(10.0, (inside + outside) / 2);
        }
        previous = f;
    }
}

} // namespace

std::optional<double> lowCrossing(const Network &net, double levelDb)
{
    return crossing(net, levelDb, -1);
}

std::optional<double> highCrossing(const Network &net, double levelDb)
{
    return crossing(net, levelDb, +1);
}

Curve analyseCurve(const Network &net, double fLow, double fHigh)
{
    Curve curve;
    const double centre = searchCentre(net);
    curve.passband = levelDb(net, centre) >= -3;
    curve.fL3 = lowCrossing(net, -3);
    curve.fH3 = highCrossing(net, -3);
    curve.fL1 = lowCrossing(net, -1);
    curve.fH1 = highCrossing(net, -1);
    curve.insertionLossDb = -20 * std::log10(midbandGain(net) / (net.rl / (net.rs + net.rl)));

    // The peak (the Ls–C resonance with a low source resistance): the largest level on the
    // upward steps, refined by golden-section search within centre … 10 MHz.
    int best = 0;
    double bestGain = gainSquared(net, centre);
    for (int i = 1;; ++i) {
        const double f = step(centre, i);
        if (!(f <= kHighestHz))
            break;
        const double gain = gainSquared(net, f);
        if (gain > bestGain) {
            bestGain = gain;
            best = i;
        }
    }
    double lo = std::max(std::log10(step(centre, best - 1)), std::log10(centre));
    double hi = std::min(std::log10(step(centre, best + 1)), std::log10(kHighestHz));
    if (hi < lo)
        hi = lo;
    const double golden = (std::sqrt(5.0) - 1) / 2;
    const auto at = [&](double x) { return gainSquared(net, std::pow(10.0, x)); };
    double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
    double y1 = at(x1), y2 = at(x2);
    while (hi - lo > 1e-9) {
        if (y1 > y2) {
            hi = x2;
            x2 = x1;
            y2 = y1;
            x1 = hi - golden * (hi - lo);
            y1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            y1 = y2;
            x2 = lo + golden * (hi - lo);
            y2 = at(x2);
        }
    }
    const double peakX = (lo + hi) / 2;
    const double peak = 10 * std::log10(at(peakX));
    if (peak > 0) {
        curve.peakDb = peak;
        curve.peakHz = std::pow(10.0, peakX);
    }

    if (!curve.passband) {
        curve.verdict = BandVerdict::NoPassband;
        return curve;
    }
    curve.verdict = bandVerdict(curve.fL3 && *curve.fL3 > fLow, curve.fH3 && *curve.fH3 < fHigh);
    return curve;
}

} // namespace winding
