#include "calc/analysis.h"

#include "calc/table_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

extern const char kEnamelledWireCsv[];

namespace analysis {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

bool positive(double x)
{
    return std::isfinite(x) && x > 0;
}

[[noreturn]] void badLine(int lineNumber, const std::string &what)
{
    throw std::runtime_error("wire table, line " + std::to_string(lineNumber) + ": " + what);
}

double numberField(const std::string &text, int lineNumber)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        badLine(lineNumber, "\"" + text + "\" is not a number");
    return value;
}

} // namespace

std::vector<EnamelledWire> parseWireTable(std::string_view csv)
{
    std::vector<EnamelledWire> table;
    bool header = true;
    table::Lines lines(csv);
    std::string_view line;
    std::vector<std::string> fields;
    while (lines.next(line)) {
        const int lineNumber = static_cast<int>(lines.number());
        if (line.empty())
            continue;
        if (!table::splitFields(line, fields))
            badLine(lineNumber, "a quote is not closed or text follows it");
        if (header) {
            if (fields !=
                std::vector<std::string>{"nominal_mm", "grade1_max_outer_mm", "grade2_max_outer_mm", "source"})
                badLine(lineNumber, "the header must be nominal_mm,grade1_max_outer_mm,grade2_max_outer_mm,source");
            header = false;
            continue;
        }
        if (fields.size() != 4)
            badLine(lineNumber, "four fields expected");
        EnamelledWire wire;
        wire.nominal = numberField(fields[0], lineNumber);
        wire.maxOuter = numberField(fields[1], lineNumber);
        wire.maxOuter2 = numberField(fields[2], lineNumber);
        wire.source = fields[3];
        if (!(wire.nominal > 0))
            badLine(lineNumber, "the nominal diameter must be positive");
        if (!(wire.maxOuter > wire.nominal))
            badLine(lineNumber, "the outer diameter must exceed the nominal one");
        if (!(wire.maxOuter2 > wire.maxOuter))
            badLine(lineNumber, "the grade 2 outer diameter must exceed the grade 1 one");
        if (wire.source.empty())
            badLine(lineNumber, "the row names no source");
        if (!table.empty() && !(wire.nominal > table.back().nominal))
            badLine(lineNumber, "nominal diameters must rise from row to row");
        table.push_back(std::move(wire));
    }
    if (table.empty())
        throw std::runtime_error("wire table: no rows");
    return table;
}

const std::vector<EnamelledWire> &enamelledWireTable()
{
    static const std::vector<EnamelledWire> table = parseWireTable(kEnamelledWireCsv);
    return table;
}

const EnamelledWire *chooseWire(double d)
{
    if (!positive(d))
        return nullptr;
    const std::vector<EnamelledWire> &table = enamelledWireTable();
    const auto it = std::lower_bound(table.begin(), table.end(), d,
                                     [](const EnamelledWire &wire, double x) { return wire.nominal < x; });
    return it == table.end() ? nullptr : &*it;
}

double awgDiameter(int gauge)
{
    return 0.127 * std::pow(92.0, (36.0 - gauge) / 39.0);
}

int nearestAwg(double d)
{
    // The 47 gauges' diameters, falling from gauge 0 to gauge 46.
    static const std::array<double, 47> diameters = [] {
        std::array<double, 47> table{};
        for (int gauge = 0; gauge <= 46; ++gauge)
            table[static_cast<std::size_t>(gauge)] = awgDiameter(gauge);
        return table;
    }();
    if (!(d < diameters[0]))
        return 0;
    // The first gauge thinner than d; the nearest is it or the one before.
    const auto thinner = std::find_if(diameters.begin(), diameters.end(), [d](double x) { return x <= d; });
    if (thinner == diameters.end())
        return 46;
    const int gauge = static_cast<int>(thinner - diameters.begin());
    return std::abs(diameters[static_cast<std::size_t>(gauge - 1)] - d) <= std::abs(*thinner - d) ? gauge - 1 : gauge;
}

double sourceResistance(double ri, double tubesPerArm)
{
    return 2 * ri / tubesPerArm;
}

std::complex<double> response(const ResponseModel &model, double f)
{
    const double w = kTwoPi * f;
    const std::complex<double> jwL1(0, w * model.l1);
    const std::complex<double> z = model.raa * jwL1 / (model.raa + jwL1);
    const std::complex<double> h = z / (model.rs + std::complex<double>(0, w * model.ls) + z);
    return h / (model.raa / (model.rs + model.raa));
}

double responseDb(const ResponseModel &model, double f)
{
    return 20 * std::log10(std::abs(response(model, f)));
}

double lowCorner(const ResponseModel &model)
{
    return (model.rs * model.raa / (model.rs + model.raa)) / (kTwoPi * model.l1);
}

double highCorner(const ResponseModel &model)
{
    return (model.rs + model.raa) / (kTwoPi * model.ls);
}

long long shownTurns(double turns)
{
    return static_cast<long long>(std::nearbyint(turns)); // the default mode: ties to even
}

double wireResistance(double lengthM, double nominalMm)
{
    return kCopperResistivity * lengthM / (std::numbers::pi * nominalMm * nominalMm / 4);
}

double primaryCurrent(double pOut, double raa, double efficiency)
{
    return std::sqrt(pOut / (efficiency * raa));
}

double secondaryCurrent(double pOut, double rn)
{
    return std::sqrt(pOut / rn);
}

double fillFactor(double n1, double d1, double n2, double d2, double yCm, double hCm)
{
    const double copper = n1 * std::numbers::pi * d1 * d1 / 4 + n2 * std::numbers::pi * d2 * d2 / 4; // mm²
    return copper / (yCm * hCm * 100);
}

FillVerdict judgeFill(double k)
{
    if (k <= kFillFits)
        return FillVerdict::Fits;
    if (k <= kFillLimit)
        return FillVerdict::Tight;
    return FillVerdict::DoesNotFit;
}

double peakFlux(double pOut, double raa, double efficiency, double fLow, double n1, double aCm, double bCm)
{
    const double primaryVoltage = std::sqrt(pOut * raa / efficiency); // V rms, anode to anode
    return std::sqrt(2.0) * primaryVoltage / (kTwoPi * fLow * n1 * aCm * bCm * 1e-4);
}

FluxVerdict judgeFlux(double b)
{
    return b <= kFluxLimit ? FluxVerdict::WithinLimit : FluxVerdict::AboveLimit;
}

std::string_view verdictName(FillVerdict verdict)
{
    switch (verdict) {
    case FillVerdict::Fits:
        return "fits";
    case FillVerdict::Tight:
        return "tight";
    case FillVerdict::DoesNotFit:
        break;
    }
    return "does-not-fit";
}

std::string_view verdictName(FluxVerdict verdict)
{
    return verdict == FluxVerdict::WithinLimit ? "within-limit" : "above-limit";
}

std::string_view verdictText(FillVerdict verdict)
{
    switch (verdict) {
    case FillVerdict::Fits:
        return "намотка вміщується у вікно";
    case FillVerdict::Tight:
        return "тісно: лише акуратна рядова намотка";
    case FillVerdict::DoesNotFit:
        break;
    }
    return "намотка не вміщується у вікно";
}

std::string_view verdictText(FluxVerdict verdict)
{
    return verdict == FluxVerdict::WithinLimit ? "осердя не насичується" : "осердя насичується";
}

namespace {

// The nominal diameter the winding uses: the chosen standard size, else the computed one.
double nominalOf(const EnamelledWire *wire, double d)
{
    return wire ? wire->nominal : d;
}

} // namespace

CoreCheck checkCore(const TStageData &s)
{
    const double n1 = static_cast<double>(shownTurns(s.N1));
    const double n2 = static_cast<double>(shownTurns(s.N2));
    CoreCheck check;
    check.fill =
        fillFactor(n1, nominalOf(chooseWire(s.D1), s.D1), n2, nominalOf(chooseWire(s.D2), s.D2), s.CoreY, s.CoreH);
    check.fillVerdict = judgeFill(check.fill);
    check.bPeak = peakFlux(s.Pout, s.Raa, s.KkdTr, s.Flow, n1, s.CoreA, s.CoreB);
    check.fluxVerdict = judgeFlux(check.bPeak);
    return check;
}

double hyperbolaCurrent(double paMax, double ua)
{
    return paMax / ua * 1000;
}

namespace {

Winding windingOf(double turns, double d, double lwCm, double current)
{
    Winding w;
    w.turns = shownTurns(turns);
    w.d = d;
    w.wire = chooseWire(d);
    w.nominal = nominalOf(w.wire, d);
    w.awg = nearestAwg(w.nominal);
    w.length = static_cast<double>(w.turns) * lwCm / 100;
    w.resistance = wireResistance(w.length, w.nominal);
    w.current = current;
    w.loss = current * current * w.resistance;
    return w;
}

} // namespace

std::optional<DesignAnalysis> analyseDesign(const TStageData &s)
{
    const double needed[] = {s.Pout, s.Ea, s.Flow, s.Fhigh, s.Rn, s.KkdTr, s.M,     s.PaMax, s.Raa,   s.L1,
                             s.Ls,   s.N1, s.N2,   s.Lw,    s.D1, s.D2,    s.CoreA, s.CoreB, s.CoreY, s.CoreH};
    if (!std::all_of(std::begin(needed), std::end(needed), positive) || !std::isfinite(s.Ri) || s.Ri < 0 ||
        !std::isfinite(s.UaMin) || !std::isfinite(s.IaMax) || !std::isfinite(s.IaMin) || !std::isfinite(s.IaNorm) ||
        s.KkdTr > 1 || shownTurns(s.N1) < 1 || shownTurns(s.N2) < 1)
        return std::nullopt;

    DesignAnalysis a;
    a.model = {sourceResistance(s.Ri, s.M), s.Raa, s.L1, s.Ls};
    a.fL = lowCorner(a.model);
    a.fH = highCorner(a.model);
    a.fLow = s.Flow;
    a.fHigh = s.Fhigh;
    a.loadLine.a = {s.UaMin, s.IaMax};
    a.loadLine.b = {s.Ea, s.IaMin};
    a.loadLine.quiescent = {s.Ea, s.IaNorm};
    a.loadLine.paMax = s.PaMax;

    a.primary = windingOf(s.N1, s.D1, s.Lw, primaryCurrent(s.Pout, s.Raa, s.KkdTr));
    a.primary.halves[0] = a.primary.turns / 2;
    a.primary.halves[1] = a.primary.turns - a.primary.halves[0];
    a.secondary = windingOf(s.N2, s.D2, s.Lw, secondaryCurrent(s.Pout, s.Rn));
    a.secondary.halves[0] = a.secondary.turns;
    a.copperLoss = a.primary.loss + a.secondary.loss;
    a.core = checkCore(s);
    return a;
}

} // namespace analysis
