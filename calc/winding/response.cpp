#include "calc/winding/response.h"

#include <algorithm>
#include <cmath>
#include <complex>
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

// The i-th step from the centre, 10^(i/100) apart.
double step(double centre, int i)
{
    return centre * std::pow(10.0, i / 100.0);
}

} // namespace

double midbandGain(const Network &net)
{
    return net.rl / (net.rs + net.r1 + net.r2 + net.rl);
}

double levelDb(const Network &net, double f)
{
    using C = std::complex<double>;
    const double w = kTwoPi * f;
    const C load = net.c > 0 ? C(net.rl) / C(1, w * net.c * net.rl) : C(net.rl);
    const C branch = C(net.r2, w * net.ls) + load;
    const C shunt = C(0, w * net.l1) * branch / (C(0, w * net.l1) + branch);
    const C node = shunt / (C(net.rs + net.r1) + shunt);
    const C out = node * load / branch;
    return 20 * std::log10(std::abs(out) / midbandGain(net));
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
    const double centre = searchCentre(net);
    if (!(levelDb(net, centre) >= level))
        return std::nullopt;
    double previous = centre;
    for (int i = 1;; ++i) {
        const double f = step(centre, direction * i);
        if (!(f >= kLowestHz && f <= kHighestHz))
            return std::nullopt;
        if (levelDb(net, f) < level) {
            // `inside` stays on the passband side, `outside` below the level.
            double inside = std::log10(previous), outside = std::log10(f);
            for (int b = 0; b < kBisections; ++b) {
                const double mid = (inside + outside) / 2;
                if (levelDb(net, std::pow(10.0, mid)) < level)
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
    double bestLevel = levelDb(net, centre);
    for (int i = 1;; ++i) {
        const double f = step(centre, i);
        if (!(f <= kHighestHz))
            break;
        const double level = levelDb(net, f);
        if (level > bestLevel) {
            bestLevel = level;
            best = i;
        }
    }
    double lo = std::max(std::log10(step(centre, best - 1)), std::log10(centre));
    double hi = std::min(std::log10(step(centre, best + 1)), std::log10(kHighestHz));
    if (hi < lo)
        hi = lo;
    const double golden = (std::sqrt(5.0) - 1) / 2;
    const auto at = [&](double x) { return levelDb(net, std::pow(10.0, x)); };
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
    const double peak = at(peakX);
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
