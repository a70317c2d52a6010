#include "calc/spice/design_description.h"

#include "calc/spice/spice_number.h"

#include <algorithm>

namespace spice {

namespace {

using winding::Role;

std::string kindName(CoreType kind)
{
    return kind == CoreType::ShShaped ? "Ш" : "Г/П";
}

std::string coreLine(CoreType kind, double a, double b, double y, double h, double lm)
{
    return "Осердя " + kindName(kind) + ": стрижень a × b = " + roundedNumber(a) + " × " + roundedNumber(b) +
           " см, вікно y × h = " + roundedNumber(y) + " × " + roundedNumber(h) +
           " см, середня довжина магнітної "
           "лінії " +
           roundedNumber(lm) + " см.";
}

// The scheme: the order of its sections from the core and how it was chosen.
std::string schemeLine(const winding::WindingResult &r, const std::string &how)
{
    std::string order;
    if (r.scheme.order)
        for (Role role : *r.scheme.order)
            order += std::string(order.empty() ? "" : "–") + (role == Role::Primary ? "П" : "В");
    std::string line = "Переходів між обмотками в котушці: " + std::to_string(r.scheme.n);
    if (!order.empty())
        line += " (від осердя " + order + ", П — первинна, В — вторинна; секції вторинної паралельно)";
    if (r.kind == CoreType::GOrPShaped)
        line += "; дві котушки, середня точка — їх з'єднання";
    return line + "; " + how + ".";
}

// The secondary sections' wires, as the model chose them.
std::string secondaryWires(const winding::WindingResult &r)
{
    std::vector<double> wires;
    if (r.secondary)
        for (const winding::SecondarySectionResult &s : r.secondary->sections)
            if (std::find(wires.begin(), wires.end(), s.wire) == wires.end())
                wires.push_back(s.wire);
    std::string text;
    for (double w : wires)
        text += (text.empty() ? "" : ", ") + roundedNumber(w, 4);
    return text + " мм";
}

std::string stageLine(double raa, double ri, bool riSet, double m, double rn, double fLow, double fHigh)
{
    return "Каскад: Raa " + roundedNumber(raa) + " Ом, Ri " + roundedNumber(ri) + " Ом на лампу (" +
           (riSet ? "задано" : "з даних лампи") + "), ламп у плечі " + roundedNumber(m) + ", гучномовець " +
           roundedNumber(rn) + " Ом, смуга " + roundedNumber(fLow) + " … " + roundedNumber(fHigh) + " Гц.";
}

std::string optionsLine(const winding::WindingOptions &o)
{
    return "Опції моделі: емаль класу " + std::to_string(o.grade) + "; клас " +
           std::string(winding::ampClassName(o.ampClass)) + "; температура обмоток " + roundedNumber(o.temperature) +
           " °C; μ_eff " + roundedNumber(o.muEff, 6) + "; ρ20 " + roundedNumber(o.rho20) + " Ом·мм²/м, α " +
           roundedNumber(o.alpha) + " 1/K; εr " + roundedNumber(o.epsR) + "; додаткова ємність анод–анод " +
           roundedNumber(o.cExt * 1e12) + " пФ.";
}

} // namespace

std::string analysisTitle(CoreType kind)
{
    return "вихідний трансформатор розрахованого проєкту, осердя " + kindName(kind);
}

std::string judgementTitle(CoreType kind)
{
    return "наявний вихідний трансформатор (оцінка), осердя " + kindName(kind);
}

std::vector<std::string> analysisDescription(const winding::WindingInput &in, CoreType kind,
                                             const winding::WindingOptions &o, const winding::WindingResult &r)
{
    std::vector<std::string> lines;
    lines.push_back("Проєкт: " + roundedNumber(in.pOut) + " Вт, Ea " + roundedNumber(in.ea) +
                    " В; трансформатор за моделлю намотки з витків і проводів методу.");
    lines.push_back(coreLine(kind, in.a, in.b, in.y, in.h, in.lm));
    lines.push_back("Обмотки: первинна " + std::to_string(in.n1) + " вит. проводом " +
                    roundedNumber(r.primary ? r.primary->wire : in.d1, 4) + " мм (розрахунковий " +
                    roundedNumber(in.d1, 4) + "), вторинна " + std::to_string(in.n2) + " вит. проводом " +
                    secondaryWires(r) + " (розрахунковий " + roundedNumber(in.d2, 4) + ").");
    lines.push_back(schemeLine(r, r.scheme.automatic ? "вибрано автоматично" : "задано"));
    lines.push_back(
        stageLine(in.raa, r.response ? r.response->ri : in.ri, o.ri.has_value(), in.m, in.rn, in.fLow, in.fHigh));
    lines.push_back(optionsLine(o));
    return lines;
}

std::vector<std::string> judgementDescription(const judge::Entry &e, const judge::Judgement &j,
                                              const winding::WindingOptions &o)
{
    const winding::WindingResult &r = j.scheme.result;
    std::vector<std::string> lines;
    lines.push_back("Трансформатор, що вже намотано, з каскадом " + roundedNumber(e.stage.pOut) + " Вт, Ea " +
                    roundedNumber(e.stage.ea) + " В; модель намотки з витків і проводів, як намотано.");
    lines.push_back(coreLine(e.kind, e.a, e.b, e.y, e.h, j.lm));
    std::string taps;
    for (std::size_t i = 0; i < j.taps.size(); ++i)
        taps += (taps.empty() ? "" : ", ") + std::to_string(j.taps[i].turns) +
                (i == j.tapInUse ? " (у роботі: Raa " + roundedNumber(j.taps[i].raa) + " Ом)" : "");
    lines.push_back("Обмотки: первинна " + std::to_string(e.n1) + " вит. " +
                    (e.d1 ? "проводом " + roundedNumber(*e.d1, 4) + " мм"
                          : "проводом ≈ " + roundedNumber(j.d1FromR1.value_or(0), 4) + " мм (з виміряного R1)") +
                    ", вторинна: відводи " + taps + " вит. " +
                    (e.d2 ? "проводом " + roundedNumber(*e.d2, 4) + " мм"
                          : "проводом ≈ " + roundedNumber(j.d2FromR2.value_or(0), 4) + " мм (з виміряного R2)") +
                    ".");
    lines.push_back(schemeLine(r, j.interfacesKnown ? "як намотано" : "невідомо, прийнято найпростіше"));
    lines.push_back(stageLine(j.stageRaa, r.response ? r.response->ri : e.stage.ri, o.ri.has_value(), e.stage.m,
                              e.stage.rn, e.stage.fLow, e.stage.fHigh));
    std::string measured;
    const auto add = [&](const std::string &what) { measured += (measured.empty() ? "" : ", ") + what; };
    if (e.l1)
        add("L1 " + roundedNumber(*e.l1) + " Гн");
    if (e.ls)
        add("Ls " + roundedNumber(*e.ls * 1e3) + " мГн");
    if (e.r1)
        add("R1 " + roundedNumber(*e.r1) + " Ом");
    if (e.r2)
        add("R2 " + roundedNumber(*e.r2) + " Ом (уся вторинна)");
    lines.push_back(measured.empty() ? "Виміряного немає: усе з моделі."
                                     : "Виміряно: " + measured + (e.r1 || e.r2 ? "; опори виміряно при 20 °C." : "."));
    lines.push_back(optionsLine(o));
    return lines;
}

} // namespace spice
