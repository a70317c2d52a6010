#include "present/tube_texts.h"

#include "calc/tube/fit.h"
#include "present/format.h"

namespace present {

namespace {

using namespace tube;

std::string connectionText(const Connection &c, char separator)
{
    switch (c.kind) {
    case ConnectionKind::Pentode:
        return "пентодне, Ug2 " + fixedPlaces(c.eg2, 1, separator) + " В";
    case ConnectionKind::Ultralinear:
        return "ультралінійне, відвід " + fixedPlaces(c.tap * 100, 1, separator) + " % витків, Ug2 " +
               fixedPlaces(c.eg2, 1, separator) + " В";
    case ConnectionKind::TriodeConnected:
        return "тріодне включення пентода";
    case ConnectionKind::Triode:
        break;
    }
    return "тріод";
}

std::string pointText(const SheetPoint &p, char d)
{
    std::string text = p.line > 0 ? "рядок " + std::to_string(p.line) + ": " : std::string();
    if (p.ug2)
        text += "Ug2 " + generalDigits(*p.ug2, 6, d) + " В, ";
    return text + "Ug1 " + generalDigits(p.ug1, 6, d) + " В, Ua " + generalDigits(p.ua, 6, d) + " В, Ia " +
           generalDigits(p.iaMilliamps, 6, d) + " мА";
}

std::string formName(Form form)
{
    for (const FitFormName &f : kFitForms)
        if (f.form == form)
            return std::string(f.name) + " (" + std::string(formKey(form)) + ")";
    return std::string(formKey(form));
}

// "1 точка", "2 точки", "5 точок".
std::string pointsWord(std::size_t n)
{
    const std::size_t last = n % 10, lastTwo = n % 100;
    if (last == 1 && lastTwo != 11)
        return std::to_string(n) + " точка";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return std::to_string(n) + " точки";
    return std::to_string(n) + " точок";
}

} // namespace

std::string tubeSummary(const tube::TubeAnalysis &t, double drive, const std::vector<std::string> &filled,
                        std::string_view shownName, char d)
{
    std::string out = "Лампа " + std::string(shownName) + ": ";
    if (!t.model)
        return out + "немає моделі з прочитаного джерела\n";
    const ModelSet &set = *t.model->set;
    out += "модель " + set.name + " (" + std::string(formKey(set.params.form)) + "; " + set.source() + ")\n";
    if (t.model->analogOf)
        out += "  криві — лампи " + *t.model->analogOf + " (аналог)\n";
    out += "  Включення: " + connectionText(t.stage.connection, d) + "; Raa " + fixedPlaces(t.stage.raa, 0, d) +
           " Ом, ламп у плечі " + fixedPlaces(t.stage.m, 0, d) + "\n";
    const MethodPoints &p = t.points;
    out += "  Точка b: " + fixedPlaces(p.b.ua, 1, d) + " В, " + fixedPlaces(p.b.i * 1000, 1, d) + " мА\n";
    if (p.a)
        out += "  Точка a: " + fixedPlaces(p.a->ua, 1, d) + " В, " + fixedPlaces(p.a->i * 1000, 1, d) + " мА\n";
    else
        out += "  Точка a: навантажувальна пряма не перетинає криву Ug1 = 0\n";
    if (p.z)
        out += "  Iz: " + fixedPlaces(p.z->i * 1000, 1, d) + " мА при " + fixedPlaces(p.z->ua, 1, d) + " В\n";
    else
        out += "  Iz: навантажувальна пряма не перетинає криву Uc1/2\n";
    if (t.ri)
        out += "  Ri у точці b: " + fixedPlaces(*t.ri, 0, d) + " Ом\n";
    if (t.method)
        out += "  За методом: P1 " + fixedPlaces(t.method->p1, 2, d) + " Вт, спотворення " +
               fixedPlaces(t.method->gamma * 100, 2, d) + " %\n";
    const DrivenCycle &s = t.simulation;
    const std::string bias = t.drive.bias == Bias::Fixed ? "фіксоване зміщення" : "автозміщення";
    if (!s.cycle) {
        out += "  Моделювання: автозміщення не знайдено\n";
    } else if (s.cycle->outcome != CycleOutcome::Done) {
        out += "  Моделювання: рівняння трансформатора не має розв'язку\n";
    } else {
        const Cycle &c = *s.cycle;
        out += "  Моделювання (" + bias + " " + fixedPlaces(*s.ub, 2, d) + " В, розкачка " +
               fixedPlaces(drive * 100, 0, d) + " %): P " + fixedPlaces(c.p, 2, d) + " Вт, коефіцієнт гармонік " +
               (c.thd ? fixedPlaces(*c.thd * 100, 2, d) + " %" : std::string("—")) + "\n";
        out += "  На лампу: Ia сер. " + fixedPlaces(c.iaMean * 1000, 1, d) + " мА, Pa " + fixedPlaces(c.pa, 2, d) +
               " Вт; живлення " + fixedPlaces(c.idc * 1000, 1, d) + " мА, " + fixedPlaces(c.pdc, 1, d) + " Вт, ККД " +
               (c.efficiency ? fixedPlaces(*c.efficiency * 100, 1, d) : std::string("—")) + " %\n";
    }
    if (!filled.empty()) {
        out += "  Заповнено з моделі:";
        for (const std::string &name : filled)
            out += " " + name;
        out += '\n';
    }
    return out;
}

std::string fitSummary(const FitResult &fit, const std::vector<SheetPoint> &points, std::string_view shownMessage,
                       const std::optional<SavedTubeText> &saved, char d)
{
    std::string out = "Підбір моделі лампи: форма " + formName(fit.form) + ", " + pointsWord(points.size()) + " на " +
                      std::to_string(fit.curves.size()) + " кривих\n";
    if (fit.outcome != FitOutcome::Done)
        return out + "  не підібрано: " + std::string(shownMessage) + "\n";
    const Params &p = fit.params;
    out += "  μ = " + generalDigits(p.mu, 6, d) + ", Ex = " + generalDigits(p.ex, 6, d) +
           ", Kg1 = " + generalDigits(p.kg1, 6, d) + ", Kp = " + generalDigits(p.kp, 6, d) +
           ", Kvb = " + generalDigits(p.kvb, 6, d) + (isTriodeForm(p.form) ? " В²" : " В");
    if (p.form == Form::PentodeAtanLam)
        out += ", LAM = " + generalDigits(p.lam, 6, d) + " 1/В";
    out += "\n";
    if (!isTriodeForm(p.form))
        out += "  Kg2 = " + generalDigits(p.kg2, 6, d) + " не підібрано: анодні точки не містять струму екрана\n";
    const FitErrors &e = fit.errors;
    out += "  похибка: середньоквадратична " + fixedPlaces(e.rmsMilliamps, 2, d) + " мА і " +
           fixedPlaces(e.rmsRelative * 100, 2, d) + " %\n";
    out += "  найбільша: " + fixedPlaces(e.maxMilliamps, 2, d) + " мА (" + pointText(points[e.worstMilliamps], d) +
           ", модель " + fixedPlaces(fit.modelMilliamps[e.worstMilliamps], 2, d) + " мА)\n";
    out += "             " + fixedPlaces(e.maxRelative * 100, 2, d) + " % (" + pointText(points[e.worstRelative], d) +
           ", модель " + fixedPlaces(fit.modelMilliamps[e.worstRelative], 2, d) + " мА)\n";
    out += "  криві:\n";
    for (const FitCurve &c : fit.curves)
        out += "    " + (c.ug2 ? "Ug2 " + generalDigits(*c.ug2, 6, d) + " В, " : std::string()) + "Ug1 " +
               generalDigits(c.ug1, 6, d) + " В: " + pointsWord(c.points) + ", похибка " +
               fixedPlaces(c.rmsRelative * 100, 2, d) + " %\n";
    if (saved) {
        out += "  збережено як \"" + saved->name + "\" у " + saved->file + "\n";
        if (saved->backup)
            out += "  рядки, яких не вдалося прочитати, залишились у копії " + *saved->backup + "\n";
    }
    return out;
}

} // namespace present
