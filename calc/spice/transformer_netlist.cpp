#include "calc/spice/transformer_netlist.h"

#include "calc/spice/spice_number.h"

#include <algorithm>
#include <optional>

#ifndef VALVORIX_VERSION_TEXT
#error "VALVORIX_VERSION_TEXT (the project's version) is set by calc/CMakeLists.txt"
#endif

namespace spice {

namespace {

// The DC path that keeps the secondary tied to the primary when the circuit around leaves it
// floating: far above any impedance of the windings, it carries no current that matters.
constexpr double kInsulationOhm = 1e9;

// Characters of UTF-8 text (its code points).
std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string millihenries(double h)
{
    return roundedNumber(h * 1e3) + " мГн";
}

std::string measuredOr(bool measured, std::string_view otherwise)
{
    return measured ? "виміряна" : std::string(otherwise);
}

std::string turnsText(double turns)
{
    return roundedNumber(turns, 8) + " вит.";
}

// The pin of each secondary tap, in the taps' order.
std::string tapPin(const SecondaryTap &tap)
{
    return tap.analysed ? "sec_hot" : "tap_" + std::to_string(tap.turns);
}

std::string element(std::string_view name, std::string_view a, std::string_view b, double value)
{
    return std::string(name) + " " + std::string(a) + " " + std::string(b) + " " + exactNumber(value) + "\n";
}

} // namespace

std::string programName()
{
    return std::string("Valvorix QRT V") + VALVORIX_VERSION_TEXT;
}

std::string commentLines(std::string_view text, std::size_t width)
{
    std::string out, line;
    std::size_t used = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        if (line.empty()) {
            line = (out.empty() ? "* " : "*   ") + std::string(word);
        } else if (used + 1 + characters(word) > width) {
            out += line + "\n";
            line = "*   " + std::string(word);
        } else {
            line += " " + std::string(word);
        }
        used = characters(line);
    }
    return out + (line.empty() ? "*" : line) + "\n";
}

std::vector<std::string> subcircuitPins(const TransformerFigures &t)
{
    std::vector<std::string> pins = {"anode_a", "ct", "anode_b", "sec_hot", "sec_com"};
    if (t.screenTaps) {
        pins.emplace_back("ul_a");
        pins.emplace_back("ul_b");
    }
    for (const SecondaryTap &tap : t.taps)
        if (!tap.analysed)
            pins.push_back(tapPin(tap));
    return pins;
}

std::string designComments(const SpiceDesign &d)
{
    const TransformerFigures &t = d.transformer;
    std::string out;
    for (const std::string &line : d.description)
        out += commentLines(line);

    std::string figures = "Модель дає: L1 " + roundedNumber(t.l1) + " Гн (" + measuredOr(t.l1Measured, "розрахована") +
                          "), Ls " + millihenries(t.ls) + " (" + measuredOr(t.lsMeasured, "розрахована") +
                          "); розсіювання плеча, що проводить саме (клас B), приведене до всієї первинної: A " +
                          millihenries(t.lsArmA) + ", B " + millihenries(t.lsArmB) + "; опори при " +
                          roundedNumber(t.temperature) + " °C: плече A " + roundedNumber(t.rArmA) + " Ом, плече B " +
                          roundedNumber(t.rArmB) + " Ом" + (t.r1Measured ? " (з виміряного R1)" : "");
    for (const SecondaryTap &tap : t.taps)
        figures += ", вторинна до " + std::to_string(tap.turns) + " вит. " + roundedNumber(tap.resistance) + " Ом";
    figures += std::string(t.r2Measured ? " (з виміряного R2)" : "") + "; ємність обмоток " +
               roundedNumber(t.c * 1e12) + " пФ (оцінка моделі, ±50 %).";
    out += commentLines(figures);
    out += commentLines("Не змодельовано: втрати в сталі осердя (вихрові струми, гістерезис), насичення, залежність "
                        "проникності від індукції й частоти, поверхневий ефект і ефект близькості в проводах (опори — "
                        "постійному струму, нагріті), розподіленість ємності (уся C — на виводах вторинної, як у "
                        "моделі), власне розсіювання між відводами вторинної (усе розсіювання — у виводах анодів).");
    return out;
}

std::string headerComments(const SpiceDesign &d)
{
    std::string out = "* " + programName() + ": " + d.title + "\n";
    out += commentLines("Схема для SPICE (ngspice, LTspice): підсхема " + std::string(kSubcircuitName) +
                        " і тестовий стенд; синтаксис, який читають обидва симулятори.");
    return out + designComments(d);
}

std::string instanceLine(std::string_view name, const TransformerFigures &figures,
                         const std::function<std::string(std::string_view pin)> &node, std::string_view subcircuitName)
{
    std::string line(name);
    for (const std::string &pin : subcircuitPins(figures))
        line += " " + node(pin);
    return line + " " + std::string(subcircuitName) + "\n";
}

std::string subcircuit(const SpiceDesign &d)
{
    const TransformerFigures &t = d.transformer;
    const TransformerElements &e = d.elements;
    const std::vector<std::string> pins = subcircuitPins(t);

    std::string pinsText = "Виводи: 1 anode_a — анод A (плече A, " + turnsText(t.turnsA) +
                           "); 2 ct — середня точка (B+); 3 anode_b — анод B (плече B, " + turnsText(t.turnsB) +
                           "); 4 sec_hot — вторинна, гарячий кінець";
    const auto analysed = std::find_if(t.taps.begin(), t.taps.end(), [](const SecondaryTap &s) { return s.analysed; });
    pinsText += " (" + std::to_string(analysed->turns) + " вит." +
                (analysed->label.empty() ? "" : ", " + analysed->label + ", у роботі") +
                "); 5 sec_com — вторинна, спільний кінець";
    std::size_t number = 6;
    if (const std::optional<ScreenTaps> &screen = t.screenTaps)
        for (const char *half : {"A", "B"}) {
            const std::string lower = half[0] == 'A' ? "a" : "b";
            pinsText += "; " + std::to_string(number++) + " ul_" + lower + " — відвід екранної сітки плеча " + half +
                        " (" + std::to_string(screen->fromCentre) + " вит. від середньої точки, " +
                        roundedNumber(
                            static_cast<double>(screen->fromCentre) / (half[0] == 'A' ? t.turnsA : t.turnsB) * 100, 4) +
                        " % половини)";
        }
    for (const SecondaryTap &tap : t.taps)
        if (!tap.analysed)
            pinsText += "; " + std::to_string(number++) + " " + tapPin(tap) + " — " +
                        (tap.label.empty() ? "відвід" : tap.label) + ", " + std::to_string(tap.turns) + " вит.";
    // One full stop after a closing "вит.".
    pinsText += std::string(pinsText.back() == '.' ? "" : ".") + " Анод A і гарячий кінець вторинної синфазні.";

    std::string out = commentLines(pinsText);
    out += commentLines("Будова: намагнічувальні індуктивності плечей і секцій вторинної (" +
                        roundedNumber(e.magnetising) +
                        " Гн, приведена до всієї первинної) у відношенні квадратів витків, зв'язані одинично "
                        "(K = 1). Розсіювання: LLS у спільному виводі вторинної, за намагнічуванням, як у мережі "
                        "моделі (" +
                        millihenries(e.leakSecondaryReferred) +
                        ", приведена до всієї первинної), і решта, яку потребують лише плечі класу B, — LLA, LLB у "
                        "виводах анодів, зв'язані між собою (k = ±1). Обидва плечі послідовно бачать Ls, плече, що "
                        "проводить саме, — своє розсіювання класу B. Первинна з розімкненою вторинною має L1. Опір "
                        "кожної обмотки — послідовний резистор; ємність — поперек вторинної (sec_hot–sec_com). RINS " +
                        roundedNumber(kInsulationOhm) +
                        " Ом лише дає вторинній шлях постійного струму, коли схема навколо лишає її плаваючою." +
                        (e.screen ? " З відводами екранів кожна половина первинної — дві секції (1 — від середньої "
                                    "точки до відводу, 2 — від відводу до анода) з опором, поділеним за витками; "
                                    "розсіювання лишається у виводах анодів."
                                  : ""));
    out += commentLines("У LTspice кожна котушка без Rser має послідовний опір 1 мОм за замовчуванням: це додається "
                        "до опорів обмоток.");

    out += ".subckt " + std::string(kSubcircuitName);
    for (const std::string &pin : pins)
        out += " " + pin;
    out += "\n";
    std::vector<std::string> magnetising;
    const std::string aMagnetising = e.leakA > 0 ? "a_m" : "a_r";
    const std::string bMagnetising = e.leakB > 0 ? "b_m" : "b_r";
    if (const std::optional<TransformerElements::ScreenSections> &sc = e.screen) {
        out += commentLines("Плече A: секція 2 (від анода A до відводу екрана: опір, розсіювання, намагнічування), "
                            "секція 1 (від відводу до середньої точки).");
        out += element("RA2", "anode_a", "a_r", sc->rA2);
        if (e.leakA > 0)
            out += element("LLA", "a_r", "a_m", e.leakA);
        out += element("LMA2", aMagnetising, "ul_a", sc->lmA2);
        out += element("LMA1", "ul_a", "a_c", sc->lmA1);
        out += element("RA1", "a_c", "ct", sc->rA1);
        out += commentLines("Плече B: секція 1 (від середньої точки до відводу екрана), секція 2 (від відводу до "
                            "анода B).");
        out += element("RB1", "ct", "b_c", sc->rB1);
        out += element("LMB1", "b_c", "ul_b", sc->lmB1);
        out += element("LMB2", "ul_b", bMagnetising, sc->lmB2);
        if (e.leakB > 0)
            out += element("LLB", "b_m", "b_r", e.leakB);
        out += element("RB2", "anode_b", "b_r", sc->rB2);
        magnetising = {"LMA2", "LMA1", "LMB1", "LMB2"};
    } else {
        out += "* Плече A: опір, розсіювання, намагнічування (від анода A до середньої точки).\n";
        out += element("RA", "anode_a", "a_r", t.rArmA);
        if (e.leakA > 0)
            out += element("LLA", "a_r", "a_m", e.leakA);
        out += element("LMA", aMagnetising, "ct", e.lmA);
        out += "* Плече B: від середньої точки до анода B.\n";
        out += element("RB", "anode_b", "b_r", t.rArmB);
        if (e.leakB > 0)
            out += element("LLB", "b_m", "b_r", e.leakB);
        out += element("LMB", "ct", bMagnetising, e.lmB);
        magnetising = {"LMA", "LMB"};
    }
    if (e.leakA > 0 && e.leakB > 0)
        out += "KLAB LLA LLB " + exactNumber(e.leakCoupling) + "\n";
    out += "* Вторинна: розсіювання в спільному виводі, потім секції між відводами вгору.\n";
    out += element("LLS", "s0", "sec_com", e.leakSecondary);
    std::string below = "s0";
    for (std::size_t i = 0; i < t.taps.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        const std::string inner = "s" + k + "_m";
        out += element("LMS" + k, inner, below, e.lmSecondary[i]);
        out += element("RS" + k, tapPin(t.taps[i]), inner, e.rSecondary[i]);
        magnetising.push_back("LMS" + k);
        below = tapPin(t.taps[i]);
    }
    out += "* Одиничний зв'язок намагнічувальних індуктивностей.\n";
    for (std::size_t i = 0; i < magnetising.size(); ++i)
        for (std::size_t j = i + 1; j < magnetising.size(); ++j)
            out += "K" + magnetising[i] + "_" + magnetising[j] + " " + magnetising[i] + " " + magnetising[j] + " 1\n";
    if (e.cSecondary > 0)
        out += element("CW", "sec_hot", "sec_com", e.cSecondary);
    out += element("RINS", "sec_com", "ct", kInsulationOhm);
    out += ".ends " + std::string(kSubcircuitName) + "\n";
    return out;
}

std::string transformerNetlist(const SpiceDesign &design)
{
    return headerComments(design) + subcircuit(design);
}

} // namespace spice
