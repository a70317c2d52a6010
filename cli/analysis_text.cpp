#include "cli/analysis_text.h"

#include "calc/winding/wire_table.h"
#include "cli/json_writer.h"
#include "present/format.h"
#include "present/names.h"
#include "present/tap_texts.h"
#include "present/verdicts.h"

namespace {

// A figure with ten significant digits and the user's decimal separator.
std::string figure(double value, char separator)
{
    std::string text;
    appendJsonNumber10(text, value);
    for (char &c : text)
        if (c == '.')
            c = separator;
    return text;
}

std::string point(const char *name, const analysis::OperatingPoint &p, char separator)
{
    return std::string(name) + " (" + figure(p.ua, separator) + " В; " + figure(p.ia, separator) + " мА)";
}

// "R = 271,2 Ом при 20 °C, 313,9 Ом при 60 °C".
std::string resistances(double r20, double hot, double temperature, char sep)
{
    return "R = " + present::ohms(r20, sep) + " при 20 °C, " + present::ohms(hot, sep) + " при " +
           present::number(temperature, 0, sep) + " °C";
}

std::string primaryLine(const winding::WindingResult *w, const TStageData &stage, char sep)
{
    std::string line = "  Первинна обмотка: n1 = " + std::to_string(analysis::shownTurns(stage.N1)) +
                       ", d1 = " + present::wireDiameter(stage.D1, sep);
    if (w && w->primary && w->copper) {
        const winding::PrimaryResult &p = *w->primary;
        line += ", дріт " + present::wireName(p.wire, p.wireOuter, p.offTable, sep) + ", AWG " +
                std::to_string(winding::nearestAwg(p.wire)) + ", довжина " + present::number(p.length, 1, sep) +
                " м, " + resistances(p.r20, p.r, w->copper->temperature, sep);
    }
    return line + '\n';
}

std::string secondaryLine(const winding::WindingResult *w, const TStageData &stage, char sep)
{
    std::string line = "  Вторинна обмотка: n2 = " + std::to_string(analysis::shownTurns(stage.N2)) +
                       ", d2 = " + present::wireDiameter(stage.D2, sep);
    if (w && w->secondary && w->copper && !w->secondary->sections.empty()) {
        const winding::SecondaryResult &s = *w->secondary;
        std::vector<std::string> wires;
        for (const winding::SecondarySectionResult &section : s.sections)
            wires.push_back(present::wireName(section.wire, section.wireOuter, section.offTable, sep));
        line += wires.size() == 1 ? ", дріт " + wires.front() + ", AWG " +
                                        std::to_string(winding::nearestAwg(s.sections.front().wire))
                                  : ", секції паралельно: " + present::join(wires, "; ");
        line += ", " + resistances(s.r20, s.r, w->copper->temperature, sep);
    }
    return line + '\n';
}

std::string buildLine(const winding::WindingResult &w, char sep)
{
    std::string line = "  Намотка: ";
    if (!w.scheme.valid || !w.build || !w.buildRatio)
        return line + std::string(present::buildVerdictWord(w.buildVerdict)) + ": " +
               std::string(present::schemeReasonText(w.scheme.reason.value_or(winding::SchemeReason::NoWindow))) + '\n';
    return line + present::millimetres(*w.build, sep) + " з " + present::millimetres(w.available, sep) + " (" +
           present::percent(*w.buildRatio, sep) + ") — " + std::string(present::buildVerdictWord(w.buildVerdict)) +
           '\n';
}

std::string fluxLine(const winding::FluxResult &f, char sep)
{
    return "  Bmax на Fнижн: " + present::teslas(f.bPeak, sep) + ", межа " + present::teslas(f.bLimit, sep) +
           " (сталь " + std::string(present::steelName(f.steel)) + ") — " +
           std::string(present::fluxVerdictWord(f.fluxVerdict)) + '\n';
}

std::string copperLine(const winding::CopperResult &c, char sep)
{
    return "  Втрати в міді при " + present::number(c.temperature, 0, sep) + " °C: " + present::watts(c.total, sep) +
           " (нагрів), втрати сигналу " + present::watts(c.signalLoss, sep) + ", передбачений ККД " +
           present::percent(c.efficiencyPredicted, sep) + '\n';
}

} // namespace

std::string analysisSummary(const present::AnalysisView &view, char separator)
{
    const analysis::DesignAnalysis &a = view.design;
    const TStageData &stage = view.stage;
    const analysis::LoadLine &load = a.loadLine;
    const winding::WindingResult *w = view.winding ? &*view.winding : nullptr;
    std::string out = "Аналіз:\n";
    out += "  Навантажувальна пряма: " + point("a", load.a, separator) + ", " + point("b", load.b, separator) + ", " +
           point("Q", load.quiescent, separator) + "; Pa max = " + figure(load.paMax, separator) + " Вт\n";
    out += "  Rs, Ом = " + figure(a.model.rs, separator) + '\n';
    out += "  fL (−3 дБ), Гц = " + figure(a.fL, separator) + '\n';
    out += "  fH (−3 дБ), Гц = " + figure(a.fH, separator) + '\n';
    out += primaryLine(w, stage, separator);
    out += secondaryLine(w, stage, separator);
    // The taps in the winding sheet's words.
    for (const std::string &line : present::screenTapLines(view, separator))
        out += "  " + line + '\n';
    for (const present::SecondaryTapRow &r : present::secondaryTapRows(view, separator))
        out += "  Відвід " + r.speaker + ": витків від спільного кінця " + r.turns + ", Raa " + r.raa + "; " + r.where +
               '\n';
    if (w) {
        out += buildLine(*w, separator);
        out += fluxLine(w->flux, separator);
        if (w->copper)
            out += copperLine(*w->copper, separator);
    }
    return out;
}
