#include "present/tube_curves_texts.h"

#include "calc/messages.h"
#include "calc/text_to_number.h"
#include "present/format.h"

#include <cmath>
#include <cstdlib>

namespace present {

namespace {

using namespace tube;

constexpr double kMilli = 1000;
const std::string kNone = "—";

std::string volts(double v, char sep)
{
    return number(v, 1, sep) + " В";
}

std::string milliamperes(double a, char sep)
{
    return number(a * kMilli, 1, sep) + " мА";
}

// A fraction in whole percent with its sign and a true minus: "+14 %", "−4 %".
std::string signedPercent(double fraction)
{
    const long long whole = std::llround(fraction * 100);
    if (whole == 0)
        return "0 %";
    return (whole > 0 ? "+" : "−") + std::to_string(std::llabs(whole)) + " %";
}

const Cycle *cycleOf(const TubeAnalysis &a)
{
    if (!a.simulation.cycle || a.simulation.cycle->outcome != CycleOutcome::Done)
        return nullptr;
    return &*a.simulation.cycle;
}

// "1 точка", "4 точки", "91 точка", "12 точок".
std::string pointsCount(int n)
{
    const int last = n % 10, lastTwo = n % 100;
    const char *word = last == 1 && lastTwo != 11                                 ? "точка"
                       : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? "точки"
                                                                                  : "точок";
    return std::to_string(n) + " " + word;
}

bool large(double deviation)
{
    return std::fabs(deviation) > kLargeDeviation;
}

// What a large deviation means for the builder.
std::string largeNote(double deltaI, double deltaP)
{
    std::vector<std::string> parts;
    if (large(deltaP))
        parts.push_back(deltaP > 0 ? "модель дає більшу потужність, ніж паспорт: беріть її P з запасом"
                                   : "модель дає меншу потужність, ніж паспорт");
    if (large(deltaI))
        parts.push_back(deltaI > 0 ? "струм спокою моделі більший за паспортний"
                                   : "струм спокою моделі менший за паспортний");
    return "велике відхилення — " + join(parts, "; ");
}

} // namespace

std::string tubeWithoutModelLine(std::string_view name)
{
    return "Для " + std::string(name) + " немає моделі з прочитаного джерела";
}

std::optional<std::string> tubeAnalogueLine(const TubeAnalysis &a)
{
    if (!a.model || !a.model->analogOf)
        return std::nullopt;
    return "криві — лампи " + *a.model->analogOf + " (аналог " + a.name + ")";
}

std::string tubeModelSource(const TubeAnalysis &a)
{
    if (!a.model)
        return tubeWithoutModelLine(a.name);
    const ModelSet &set = *a.model->set;
    std::string text = "Модель " + set.name + " (" + std::string(formKey(set.params.form)) + "): " + set.source();
    if (set.own) // its source names what the points were read off
        return text + ".";
    text += set.sheet.empty() ? "; паспорт, до якого її підігнано, джерело не називає."
                              : "; підігнано до паспорта: " + set.sheet + ".";
    return text;
}

std::string tubeFitError(const TubeAnalysis &a, char sep)
{
    if (!a.model)
        return {};
    const ModelSet &set = *a.model->set;
    if (!set.fitRms)
        return "Похибки підгонки джерело не подає.";
    std::string text = std::string(set.own ? "Похибка вашої підгонки: " : "Похибка підгонки за джерелом: ") +
                       number(*set.fitRms * 100, set.own ? 2 : 1, sep) + " % (середньоквадратична";
    if (set.fitPoints)
        text += ", " + pointsCount(*set.fitPoints) + (set.own ? "" : " кривих паспорта");
    return text + ").";
}

std::string tubeCurvesAssumptions(const TubeAnalysis &a, char sep)
{
    if (!a.model)
        return {};
    const Connection &c = a.stage.connection;
    std::string connection;
    switch (c.kind) {
    case ConnectionKind::Pentode:
        connection = "пентодне включення, екран на " + volts(c.eg2, sep) + "; I = Ia";
        break;
    case ConnectionKind::Ultralinear:
        connection = "ультралінійне включення, екран на відводі " + number(c.tap * 100, 1, sep) +
                     " % витків (Ug2 = " + volts(c.eg2, sep) + " у спокої); I = Ia + " + number(c.tap, 3, sep) + "·Ig2";
        break;
    case ConnectionKind::TriodeConnected:
        connection = "тріодне включення пентода, екран з'єднано з анодом; I = Ia + Ig2; набір підігнано до "
                     "пентодних кривих за сталої напруги екрана, тож тут це наближення (струм спокою в перевірці "
                     "на 14–33 % нижчий за паспортний)";
        break;
    case ConnectionKind::Triode:
        connection = "тріод; I = Ia";
        break;
    }
    return "Криві — модель Корена для типової лампи (підгонка до кривих паспорта; розкид справжніх ламп "
           "більший): " +
           connection +
           ". Сітковий струм не моделюється (Ug1 ≤ 0, клас AB1); точки a, b, Iz — за методом на прямій Raa.";
}

std::optional<std::string> tubePointsOutcomeLine(const TubeAnalysis &a)
{
    if (!a.model)
        return std::nullopt;
    switch (a.points.outcome) {
    case PointsOutcome::Done:
        return std::nullopt;
    case PointsOutcome::NoCrossingA:
        return "Навантажувальна пряма не перетинає криву Ug1 = 0 між 0 і Ea: точки a немає, і формул методу з неї "
               "не обчислено.";
    case PointsOutcome::NoCrossingZ:
        break;
    }
    return "Навантажувальна пряма не перетинає криву Uc1/2 між 0 і Ea (струми за відсічкою): Iz немає.";
}

std::vector<FigureLine> tubePointFigures(const TubeAnalysis &a, const PublishedPoint &published, char sep)
{
    std::vector<FigureLine> lines;
    if (!a.model)
        return lines;
    const MethodPoints &p = a.points;
    lines.push_back({"a: Ua min; Ia max", p.a ? volts(p.a->ua, sep) + "; " + milliamperes(p.a->i, sep) : kNone});
    lines.push_back({"b: Ea; Ia min", volts(p.b.ua, sep) + "; " + milliamperes(p.b.i, sep)});
    lines.push_back({"Iz (при Ua)", p.z ? milliamperes(p.z->i, sep) + " (" + volts(p.z->ua, sep) + ")" : kNone});
    std::string ri = a.ri ? ohms(*a.ri, sep) : kNone;
    if (published.ri)
        ri += " (довідник: " + ohms(*published.ri, sep) + ")";
    lines.push_back({"Ri моделі в точці b", ri});
    if (a.riG2Fixed)
        lines.push_back({"Ri пентода (екран нерухомий)", ohms(*a.riG2Fixed, sep)});
    return lines;
}

std::vector<FigureLine> tubeMethodFigures(const TubeAnalysis &a, const PublishedPoint &published, char sep)
{
    std::vector<FigureLine> lines;
    if (!a.model)
        return lines;
    if (a.method) {
        lines.push_back({"P1 з точок (формула 5)", watts(a.method->p1, sep)});
        lines.push_back({"Raa з точок (формула 8)", ohms(a.method->raa, sep)});
        lines.push_back({"Спотворення γ (формула 9)", percent(a.method->gamma, sep)});
    } else {
        lines.push_back({"Формули методу", "— (немає точки a чи Iz)"});
    }
    lines.push_back({"Raa рядка довідника", published.raa ? ohms(*published.raa, sep) : kNone});
    lines.push_back({"Pвих рядка довідника", published.pout ? watts(*published.pout, sep) : kNone});
    return lines;
}

std::optional<VerdictLine> methodPowerVerdict(const TubeAnalysis &a, const PublishedPoint &published, char sep)
{
    if (!a.model || !a.method || !published.paMax || !(a.method->p1 > *published.paMax))
        return std::nullopt;
    return VerdictLine{{},
                       "P1 = " + watts(a.method->p1, sep) + " більша за Pa max = " + watts(*published.paMax, sep) +
                           ": з цими точками перевірка першого вікна скаже «" + msg::kTooMuchPerTube +
                           "»; збільште Raa чи m",
                       Tone::Warning};
}

VerdictLine tubeTrustVerdict(const TubeAnalysis &a, const PublishedPoint &published)
{
    if (!a.model)
        return {};
    if (const RowTrust *row = published.trust) {
        std::string text = trustLine(*row);
        if (large(row->deltaI) || large(row->deltaP))
            return {{}, text + " (" + largeNote(row->deltaI, row->deltaP) + ")", Tone::Warning};
        return {{}, text, Tone::Plain};
    }
    if (const std::optional<TubeTrust> t = trustOfTube(a.name)) {
        const auto range = [](double from, double to) {
            const std::string last = signedPercent(to);
            if (std::llround(from * 100) == std::llround(to * 100))
                return last;
            const std::string first = signedPercent(from);
            return first.substr(0, first.size() - 2) + " … " + last; // "−6 … −4 %"
        };
        std::string text = "модель проти паспорта (" + pointsCount(t->rows) + " довідника " + a.name +
                           "): струм спокою " + range(t->deltaIMin, t->deltaIMax) + ", потужність " +
                           range(t->deltaPMin, t->deltaPMax);
        const double worstI = std::fabs(t->deltaIMin) > std::fabs(t->deltaIMax) ? t->deltaIMin : t->deltaIMax;
        const double worstP = std::fabs(t->deltaPMin) > std::fabs(t->deltaPMax) ? t->deltaPMin : t->deltaPMax;
        if (large(worstI) || large(worstP))
            return {{}, text + " (" + largeNote(worstI, worstP) + ")", Tone::Warning};
        return {{}, text, Tone::Plain};
    }
    return {{},
            "модель проти паспорта: для " + a.name +
                " у довіднику немає точок, тож наскільки модель близька до паспорта, не перевірено",
            Tone::Warning};
}

std::optional<std::string> firstWindowMismatch(const TubeAnalysis &a, const TubeOpening &o, char sep)
{
    if (!a.model)
        return std::nullopt;
    const auto same = [sep](const std::string &text, double value) {
        const std::optional<ext::Real> x = parseNumber(text, sep);
        return x && static_cast<double>(*x) == value;
    };
    if (same(o.ea, a.stage.ea) && same(o.uc1, a.uc1) && same(o.m, a.stage.m))
        return std::nullopt;
    const auto typed = [](const std::string &text) { return text.empty() ? std::string("—") : text; };
    return "Ea, Uc1 чи m тут інші, ніж у першому вікні (там Ea " + typed(o.ea) + ", Uc1 " + typed(o.uc1) + ", m " +
           typed(o.m) + "): точки, які ви перенесете, належать до Ea " + volts(a.stage.ea, sep) + ", Uc1 " +
           volts(a.uc1, sep) + ", m " + number(a.stage.m, 2, sep) + " цього вікна.";
}

std::string tubeTransferLine(const CurveReadTexts &read, bool riWritten)
{
    std::vector<std::string> first;
    if (read.uaMin)
        first.push_back("Ua min " + *read.uaMin);
    if (read.iaMax)
        first.push_back("Ia max " + *read.iaMax);
    if (read.iaMin)
        first.push_back("Ia min " + *read.iaMin);
    if (riWritten && read.ri)
        first.push_back("Ri " + *read.ri + " (поле Ri було порожнє)");
    std::string text = "Перенесено: " + (first.empty() ? std::string("нічого") : join(first, ", ")) + " у перше вікно";
    if (read.iz)
        text += "; Iz " + *read.iz + " у вікно трансформатора";
    text += ".";
    if (!read.uaMin || !read.iz)
        text += " Без точки " + std::string(!read.uaMin ? "a" : "Iz") + " її поля лишилися як були.";
    return text + " Перевірка — кнопкою «Далі>» першого вікна.";
}

std::vector<std::string> powerColumns()
{
    return {"Величина", "моделювання", "за методом", "довідник"};
}

std::vector<PowerRow> powerRows(const TubeAnalysis &a, const PublishedPoint &published, char sep)
{
    std::vector<PowerRow> rows;
    if (!a.model)
        return rows;
    const Cycle *c = cycleOf(a);
    const std::optional<MethodFigures> &m = a.method;
    const double m2 = 2 * a.stage.m;
    rows.push_back({"Pвих каскаду", c ? watts(c->p, sep) : kNone, m ? watts(m->p1 * m2, sep) + " (P1·2m)" : kNone,
                    published.pout ? watts(*published.pout, sep) : kNone});
    rows.push_back({"Коефіцієнт гармонік", c && c->thd ? percent(*c->thd, sep) : kNone,
                    m ? percent(m->gamma, sep) + " (γ)" : kNone, kNone});
    rows.push_back(
        {"Ua min", c ? volts(c->uaMin, sep) : kNone, a.points.a ? volts(a.points.a->ua, sep) : kNone, kNone});
    rows.push_back({"Ia max на лампу", c ? milliamperes(c->iaPeak, sep) : kNone,
                    a.points.a ? milliamperes(a.points.a->i, sep) : kNone, kNone});
    return rows;
}

std::vector<FigureLine> cycleFigures(const TubeAnalysis &a, char sep)
{
    std::vector<FigureLine> lines;
    const Cycle *c = cycleOf(a);
    if (!a.model || !c)
        return lines;
    const DrivenCycle &s = a.simulation;
    if (a.drive.bias == Bias::Cathode) {
        lines.push_back({"Автозміщення Ub (Rk " + ohms(a.drive.rk, sep) + ")",
                         volts(*s.ub, sep) + (a.ubIdle ? "; у спокої " + volts(*a.ubIdle, sep) : std::string())});
    } else {
        lines.push_back({"Фіксоване зміщення Ub", volts(*s.ub, sep)});
    }
    lines.push_back({"Амплітуда на сітці U", volts(*s.u, sep) + " (розкачка " + number(s.drive * 100, 0, sep) + " %)"});
    lines.push_back({"P з усіма гармоніками", watts(c->pTotal, sep)});
    lines.push_back({"Ia сер. на лампу", milliamperes(c->iaMean, sep)});
    if (c->ig2Mean)
        lines.push_back({"Ig2 сер. на лампу", milliamperes(*c->ig2Mean, sep)});
    lines.push_back({"Струм живлення Idc", milliamperes(c->idc, sep)});
    lines.push_back({"Потужність живлення Pdc", watts(c->pdc, sep)});
    lines.push_back({"ККД анодного кола", c->efficiency ? percent(*c->efficiency, sep) : kNone});
    return lines;
}

std::optional<std::string> cycleOutcomeLine(const TubeAnalysis &a)
{
    if (!a.model || cycleOf(a))
        return std::nullopt;
    if (!a.simulation.cycle)
        return "Автозміщення з цим Rk не знайдено: каскад не змодельовано.";
    return "Рівняння трансформатора не має розв'язку на періоді: каскад не змодельовано.";
}

VerdictLine anodeDissipationVerdict(const TubeAnalysis &a, const PublishedPoint &published, char sep)
{
    const Cycle *c = cycleOf(a);
    if (!a.model || !c)
        return {};
    const std::string pa = "Pa = " + number(c->pa, 1, sep) + " Вт";
    if (!published.paMax)
        return {{}, pa + " на лампу; Pa max лампи невідома (введіть її в першому вікні)", Tone::Plain};
    const std::string limit = number(*published.paMax, 1, sep) + " Вт — паспорт " + published.tube;
    if (c->pa > *published.paMax)
        return {{}, pa + " > " + limit + ": лампа перегріватиметься", Tone::Bad};
    return {{}, pa + " ≤ " + limit, Tone::Good};
}

std::string screenDissipationLine(const TubeAnalysis &a, char sep)
{
    const Cycle *c = cycleOf(a);
    if (!a.model || !c || !c->pg2)
        return {};
    return "Pg2 = " + number(*c->pg2, 2, sep) + " Вт на лампу (екран; анод і екран разом " +
           number(c->pa + *c->pg2, 1, sep) + " Вт). Допустимої потужності екрана довідник не подає.";
}

} // namespace present
