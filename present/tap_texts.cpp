#include "present/tap_texts.h"

#include "calc/winding/taps.h"
#include "present/format.h"
#include "present/names.h"

#include <algorithm>
#include <cmath>

namespace present {

using namespace winding;

namespace {

// "465-го": the ordinal of a turn after which a tap comes out.
std::string ordinal(long long n)
{
    return std::to_string(n) + "-го";
}

// "з 185 витків", "з 21 витка".
std::string ofTurns(long long n)
{
    return "з " + std::to_string(n) + (n % 10 == 1 && n % 100 != 11 ? " витка" : " витків");
}

std::string turns(long long n)
{
    return std::to_string(n) + " " + std::string(turnsWord(n));
}

// The section a place is in; null when the scheme has no such section.
const SectionResult *sectionAt(const AnalysisView &view, const TapPlace &place)
{
    if (!view.winding)
        return nullptr;
    const SchemeResult &s = view.winding->scheme;
    const std::optional<std::vector<SectionResult>> &sections = place.coil == 2 ? s.sections2 : s.sections;
    if (!sections || place.section < 1 || static_cast<std::size_t>(place.section) > sections->size())
        return nullptr;
    return &(*sections)[static_cast<std::size_t>(place.section - 1)];
}

// The turns of layer `layer` (from 1) of a section: full layers, the last one the rest.
long long layerTurns(const SectionResult &s, long long layer)
{
    if (s.turnsPerLayer <= 0)
        return 0;
    return std::clamp<long long>(s.turns - (layer - 1) * s.turnsPerLayer, 0, s.turnsPerLayer);
}

// "котушка 2, " on Г/П.
std::string coilPrefix(const AnalysisView &view, const TapPlace &place)
{
    return view.kind == CoreType::GOrPShaped ? "котушка " + std::to_string(place.coil) + ", " : std::string();
}

// Where a tap comes out: "секція 1, шар 3, після 95-го з 185 витків шару — посеред шару",
// "секція 2, кінець шару 3 (кінець секції)", "секція 2, початок шару 1 (внутрішній вивід секції)".
std::string placeText(const AnalysisView &view, const TapPlace &place)
{
    std::string text = coilPrefix(view, place) + "секція " + std::to_string(place.section) + ", ";
    if (place.layerTurn == 0)
        return text + "початок шару 1 (внутрішній вивід секції)";
    const SectionResult *section = sectionAt(view, place);
    if (place.midLayer) {
        const long long inLayer = section ? layerTurns(*section, place.layer) : 0;
        return text + "шар " + std::to_string(place.layer) + ", після " + ordinal(place.layerTurn) + " " +
               ofTurns(inLayer) + " шару — посеред шару";
    }
    text += "кінець шару " + std::to_string(place.layer);
    if (section && place.layer == section->layers)
        text += " (кінець секції)";
    return text;
}

// "після 465-го витка від анода A", or on coil 2 of Г/П "після 351-го витка котушки 2 (1167-го від
// анода A)".
std::string turnText(const AnalysisView &view, long long turn, const std::optional<TapPlace> &place)
{
    const long long n1 = analysis::shownTurns(view.stage.N1);
    if (view.kind == CoreType::GOrPShaped && place && place->coil == 2)
        return "після " + ordinal(turn - centreTapTurn(n1)) + " витка котушки 2 (" + ordinal(turn) + " від анода A)";
    return "після " + ordinal(turn) + " витка від анода A";
}

std::string screenTapLine(const AnalysisView &view, const UlTapResult &t, char sep)
{
    const bool a = t.half == Arm::A;
    std::string text = fill("Половина %1 (%2, %3): відвід %4 — %5 від середньої точки (%6)",
                            {a ? "A" : "B", a ? "анод A — середня точка" : "середня точка — анод B", turns(t.halfTurns),
                             turnText(view, t.turn, t.place), turns(t.fromCentre), percent(t.fraction, sep)});
    if (!t.place)
        return text + "; де він у шарах, покаже схема, яку можна намотати.";
    text += "; " + placeText(view, *t.place) + ".";
    if (!t.place->midLayer)
        return text; // on a layer's end already: nothing nearer to offer
    if (t.nearestEnd) {
        const LayerEnd &e = *t.nearestEnd;
        text += fill(" Найближчий кінець шару — %1, %2: %3 від середньої точки, відвід %4 замість %5.",
                     {turnText(view, e.turn, e.place), placeText(view, e.place), turns(e.fromCentre),
                      percent(e.fraction, sep), percent(t.fraction, sep)});
    }
    return text;
}

const std::vector<SecondaryTapResult> *secondaryTaps(const AnalysisView &view)
{
    if (!view.winding || !view.winding->taps || view.winding->taps->empty())
        return nullptr;
    return &*view.winding->taps;
}

const SecondaryTapResult *designTap(const AnalysisView &view)
{
    const std::vector<SecondaryTapResult> *taps = secondaryTaps(view);
    if (!taps)
        return nullptr;
    const auto at = std::find_if(taps->begin(), taps->end(), [](const SecondaryTapResult &t) { return t.design; });
    return at == taps->end() ? nullptr : &*at;
}

} // namespace

std::string screenTapsHeading(const AnalysisView &view, char sep)
{
    if (!view.winding || !view.winding->ulTaps || !view.options.ul)
        return {};
    return "Відводи екранних сіток (ультралінійне ввімкнення, " + percent(*view.options.ul, sep) + ")";
}

std::vector<std::string> screenTapLines(const AnalysisView &view, char sep)
{
    std::vector<std::string> lines;
    if (!view.winding || !view.winding->ulTaps)
        return lines;
    for (const UlTapResult &t : *view.winding->ulTaps)
        lines.push_back(screenTapLine(view, t, sep));
    return lines;
}

std::vector<std::string> screenTapNotes(const AnalysisView &view)
{
    if (!view.winding || !view.winding->ulTaps)
        return {};
    return {"Обидва відводи — на однаковій кількості витків від середньої точки, щоб екранні сітки обох ламп "
            "отримували однакову частку напруги; переносячи відводи на кінці шарів, переносьте обидва на однакову "
            "кількість витків.",
            "Відводи лише виводи: витків не додають, усі інші цифри ті самі."};
}

std::string secondaryTapsHeading(const AnalysisView &view)
{
    return secondaryTaps(view) ? "Відводи вторинної" : std::string();
}

std::string secondaryTapsIntro(const AnalysisView &view, char)
{
    const std::vector<SecondaryTapResult> *taps = secondaryTaps(view);
    if (!taps)
        return {};
    const long long top = taps->back().turns; // ascending impedance: the largest tap last
    const std::size_t sections = taps->front().outlets ? taps->front().outlets->size() : 0;
    if (sections == 1)
        return "Вторинна намотується на " + turns(top) +
               " (найбільший відвід) і має відводи на витках, відлічених від спільного (заземленого) кінця.";
    return "Кожна паралельна секція вторинної намотується на " + turns(top) +
           " (найбільший відвід) і має відводи на тих самих витках від спільного (заземленого) кінця; однойменні "
           "відводи всіх секцій з'єднуються разом.";
}

std::vector<std::string> secondaryTapColumns()
{
    return {"Гучномовець", "Витків від спільного кінця", "Raa з цим гучномовцем", "Провід", "Де вивести"};
}

std::vector<SecondaryTapRow> secondaryTapRows(const AnalysisView &view, char sep)
{
    std::vector<SecondaryTapRow> rows;
    const std::vector<SecondaryTapResult> *taps = secondaryTaps(view);
    if (!taps)
        return rows;
    const double methodRaa = view.stage.Raa;
    for (const SecondaryTapResult &t : *taps) {
        SecondaryTapRow row;
        row.speaker = ohms(t.rn, sep) + (t.design ? " (Rн проекту)" : "");
        row.turns = std::to_string(t.turns);
        row.raa = ohms(t.raa, sep);
        if (methodRaa > 0) {
            const double off = t.raa / methodRaa - 1;
            row.raa += " (" + std::string(off < 0 ? "−" : "+") + number(std::fabs(off) * 100, 1, sep) + " %)";
        }
        if (t.outlets) {
            std::vector<std::string> wires, places;
            for (const TapOutlet &o : *t.outlets) {
                const std::string wire = wireName(o.wire, o.wireOuter, o.offTable, sep);
                if (std::find(wires.begin(), wires.end(), wire) == wires.end())
                    wires.push_back(wire);
                places.push_back(placeText(view, o.place));
            }
            row.wire = join(wires, "; ");
            row.where = join(places, "; ");
        } else {
            row.where = "схему не можна намотати";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> secondaryTapNotes(const AnalysisView &view, char sep)
{
    const std::vector<SecondaryTapResult> *taps = secondaryTaps(view);
    const SecondaryTapResult *design = designTap(view);
    if (!taps || !design)
        return {};
    std::vector<std::string> notes;
    notes.push_back("У дужках — відхилення від Raa розрахунку (" + ohms(view.stage.Raa, sep) +
                    "): витки відводів цілі, тож кожен відвід дає трохи інше навантаження.");
    notes.push_back(designTapNote(view, sep));
    const SecondaryTapResult &lowest = taps->front();
    if (lowest.rn < design->rn)
        notes.push_back(
            fill("Провід розраховано на струм відводу %1; на відводі %2 струм у його витках у %3 раза "
                 "більший. Якщо гучномовець %2 працюватиме на повній потужності, розраховуйте "
                 "трансформатор на Rн = %2.",
                 {ohms(design->rn, sep), ohms(lowest.rn, sep), number(std::sqrt(design->rn / lowest.rn), 2, sep)}));
    return notes;
}

std::string designTapNote(const AnalysisView &view, char sep)
{
    const SecondaryTapResult *design = designTap(view);
    if (!design)
        return {};
    return "АЧХ і втрати в міді розраховано для Rн = " + ohms(design->rn, sep) + " (відвід " + ohms(design->rn, sep) +
           ").";
}

} // namespace present
