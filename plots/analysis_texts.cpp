#include "plots/analysis_texts.h"

#include "calc/number_format.h"

#include <QHash>

#include <cmath>

namespace plots {

using namespace analysis;

QString number(double value, int decimals, char separator)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::nearbyint(value * scale) / scale;
    return QString::fromStdString(formatGeneral(static_cast<ext::Real>(rounded), separator));
}

namespace {

QString point(const OperatingPoint &p, char sep)
{
    return number(p.ua, 1, sep) + QStringLiteral(" В; ") + number(p.ia, 1, sep) + QStringLiteral(" мА");
}

QString wireText(const Winding &w, char sep)
{
    if (!w.wire)
        return QStringLiteral("немає в таблиці (більше %1 мм)")
            .arg(number(enamelledWireTable().back().nominal, 3, sep));
    return QStringLiteral("%1 мм (з емаллю ≤ %2 мм)")
        .arg(number(w.wire->nominal, 3, sep), number(w.wire->maxOuter, 3, sep));
}

} // namespace

QList<FigureLine> loadLineFigures(const DesignAnalysis &a, char sep)
{
    const LoadLine &l = a.loadLine;
    return {
        {QStringLiteral("Точка a (Ua min, Ia max)"), point(l.a, sep)},
        {QStringLiteral("Точка b (Ea, Ia min)"), point(l.b, sep)},
        {QStringLiteral("Робоча точка (Ea, Ia norm)"), point(l.quiescent, sep)},
        {QStringLiteral("Допустима потужність розсіювання Pa max"), number(l.paMax, 2, sep) + QStringLiteral(" Вт")},
        {QStringLiteral("Ia на гіперболі при Ea"),
         number(hyperbolaCurrent(l.paMax, l.b.ua), 1, sep) + QStringLiteral(" мА")},
    };
}

QList<FigureLine> responseFigures(const DesignAnalysis &a, char sep)
{
    return {
        {QStringLiteral("Опір джерела Rs = 2·Ri/m"), number(a.model.rs, 0, sep) + QStringLiteral(" Ом")},
        {QStringLiteral("Нижня частота за −3 дБ, fL"), number(a.fL, 1, sep) + QStringLiteral(" Гц")},
        {QStringLiteral("Верхня частота за −3 дБ, fH"), number(a.fH, 0, sep) + QStringLiteral(" Гц")},
        {QStringLiteral("Потрібна смуга Fнижн – Fверх"),
         number(a.fLow, 1, sep) + QStringLiteral(" – ") + number(a.fHigh, 0, sep) + QStringLiteral(" Гц")},
    };
}

QList<WindingRow> windingRows(const DesignAnalysis &a, char sep)
{
    const Winding &p = a.primary;
    const Winding &s = a.secondary;
    return {
        {QStringLiteral("Витків"),
         QStringLiteral("%1 (2 × половини: %2 + %3)").arg(p.turns).arg(p.halves[0]).arg(p.halves[1]),
         QString::number(s.turns)},
        {QStringLiteral("Розрахунковий діаметр d, мм"), number(p.d, 3, sep), number(s.d, 3, sep)},
        {QStringLiteral("Стандартний емальований провід"), wireText(p, sep), wireText(s, sep)},
        {QStringLiteral("Найближчий AWG"), QString::number(p.awg), QString::number(s.awg)},
        {QStringLiteral("Довжина проводу, м"), number(p.length, 1, sep), number(s.length, 1, sep)},
        {QStringLiteral("Опір при 20 °C, Ом"), number(p.resistance, 2, sep), number(s.resistance, 3, sep)},
        {QStringLiteral("Струм при повній потужності, А"), number(p.current, 3, sep), number(s.current, 3, sep)},
        {QStringLiteral("Втрати в міді, Вт"), number(p.loss, 2, sep), number(s.loss, 2, sep)},
    };
}

QString fillText(const DesignAnalysis &a, char sep)
{
    const double k = a.core.fill;
    QString relation;
    switch (a.core.fillVerdict) {
    case FillVerdict::Fits:
        relation = QStringLiteral(" ≤ ") + number(kFillFits, 1, sep);
        break;
    case FillVerdict::Tight:
        relation = QStringLiteral(" ≤ ") + number(kFillLimit, 1, sep);
        break;
    case FillVerdict::DoesNotFit:
        relation = QStringLiteral(" > ") + number(kFillLimit, 1, sep);
        break;
    }
    return QStringLiteral("Заповнення вікна міддю k = ") + number(k, 3, sep) + relation + QStringLiteral(" — ") +
           QString::fromUtf8(verdictText(a.core.fillVerdict).data(),
                             static_cast<int>(verdictText(a.core.fillVerdict).size()));
}

QString fillLimitsText(char sep)
{
    return QStringLiteral("Межі для ручної намотки з міжшаровою ізоляцією: до %1 вміщується, понад %2 не вміщується "
                          "(практична межа — коефіцієнт використання вікна Ku ≈ %2 за Col. Wm. T. McLyman, "
                          "«Window Utilization Factor, Ku»)")
        .arg(number(kFillFits, 1, sep), number(kFillLimit, 1, sep));
}

QString fluxText(const DesignAnalysis &a, char sep)
{
    const bool within = a.core.fluxVerdict == FluxVerdict::WithinLimit;
    const std::string_view verdict = verdictText(a.core.fluxVerdict);
    return QStringLiteral("B = ") + number(a.core.bPeak, 2, sep) + QStringLiteral(" Тл ") +
           (within ? QStringLiteral("≤ ") : QStringLiteral("> ")) + number(kFluxLimit, 1, sep) +
           QStringLiteral(" Тл — холоднокатана сталь: ") +
           QString::fromUtf8(verdict.data(), static_cast<int>(verdict.size()));
}

QString fluxLimitText(char sep)
{
    return QStringLiteral("Пікова індукція на Fнижн при повній потужності. Межа %1 Тл — для холоднокатаної "
                          "анізотропної електротехнічної сталі (насичення близько %2…%3 Тл); гарячекатана й "
                          "ізотропна сталь потребують нижчої межі, і ця перевірка їх не оцінює.")
        .arg(number(kFluxLimit, 1, sep), number(1.7, 1, sep), number(1.9, 1, sep));
}

QString copperLossText(const DesignAnalysis &a, char sep)
{
    return QStringLiteral("Втрати в міді обох обмоток при повній потужності: ") + number(a.copperLoss, 2, sep) +
           QStringLiteral(" Вт (ρ = ") + number(kCopperResistivity, 4, sep) + QStringLiteral(" Ом·мм²/м, 20 °C)");
}

QString wireSourceText()
{
    const std::vector<EnamelledWire> &table = enamelledWireTable();
    return QStringLiteral("Провід: найменший номінальний діаметр ≥ d з таблиці мідного емальованого проводу "
                          "(ряд R20, клас ізоляції 1, максимальний зовнішній діаметр); джерело: ") +
           QString::fromStdString(table.front().source);
}

QString inputCaption(const QString &name)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("Pout"), QStringLiteral("Pвих, Вт")},
        {QStringLiteral("Ea"), QStringLiteral("Ea, В")},
        {QStringLiteral("Flow"), QStringLiteral("Fнижн, Гц")},
        {QStringLiteral("Fhigh"), QStringLiteral("Fверх, Гц")},
        {QStringLiteral("Rn"), QStringLiteral("Rн, Ом")},
        {QStringLiteral("Kkd"), QStringLiteral("ККД трансформатора (перевірка каскаду), %")},
        {QStringLiteral("M"), QStringLiteral("m, ламп в одному плечі")},
        {QStringLiteral("Uc1"), QStringLiteral("Uc1, В")},
        {QStringLiteral("PaMax"), QStringLiteral("Pa max, Вт")},
        {QStringLiteral("Ri"), QStringLiteral("Ri, Ом")},
        {QStringLiteral("UaMin"), QStringLiteral("Ua min, В")},
        {QStringLiteral("IaMax"), QStringLiteral("Ia max, мА")},
        {QStringLiteral("IaMin"), QStringLiteral("Ia min, мА")},
        {QStringLiteral("IaNorm"), QStringLiteral("Ia norm, мА")},
        {QStringLiteral("CoreA"), QStringLiteral("a, см")},
        {QStringLiteral("CoreB"), QStringLiteral("b, см")},
        {QStringLiteral("CoreY"), QStringLiteral("y, см")},
        {QStringLiteral("CoreH"), QStringLiteral("h, см")},
        {QStringLiteral("Iz"), QStringLiteral("Iz, мА")},
        {QStringLiteral("Efficiency"), QStringLiteral("ККД трансформатора, %")},
    };
    return captions.value(name, name);
}

QString resultCaption(const QString &key)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("n1"), QStringLiteral("n1, витків")}, {QStringLiteral("n2"), QStringLiteral("n2, витків")},
        {QStringLiteral("d1"), QStringLiteral("d1, мм")},     {QStringLiteral("d2"), QStringLiteral("d2, мм")},
        {QStringLiteral("L1"), QStringLiteral("L1, Гн")},     {QStringLiteral("Ls"), QStringLiteral("Ls, Гн")},
        {QStringLiteral("Raa"), QStringLiteral("Raa, Ом")},   {QStringLiteral("Ktr"), QStringLiteral("Ktr")},
        {QStringLiteral("Rk"), QStringLiteral("Rk, Ом")},
    };
    return captions.value(key, key);
}

} // namespace plots
