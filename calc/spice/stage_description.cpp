#include "calc/spice/stage_description.h"

#include "calc/spice/ideal_transformer.h"
#include "calc/spice/spice_number.h"
#include "calc/spice/transformer_netlist.h"
#include "calc/spice/tube_subcircuit.h"

#include <algorithm>
#include <cmath>

namespace spice {

namespace {

using tube::ConnectionKind;

std::string r(double x, int digits = 5)
{
    return roundedNumber(x, digits);
}

std::string percent(double fraction, int digits = 4)
{
    return roundedNumber(fraction * 100, digits) + " %";
}

bool ideal(const StageCircuit &c)
{
    return c.options.transformer == StageTransformer::Ideal;
}

int tubesPerArm(const StageCircuit &c)
{
    return static_cast<int>(c.tube->stage.m);
}

std::string connectionTitle(const tube::Connection &c)
{
    switch (c.kind) {
    case ConnectionKind::Pentode:
        return "пентодне включення";
    case ConnectionKind::Ultralinear:
        return "ультралінійне включення (відвід " + percent(c.tap) + ")";
    case ConnectionKind::TriodeConnected:
        return "тріодне включення пентода";
    case ConnectionKind::Triode:
        break;
    }
    return "тріоди";
}

std::string connectionLine(const StageCircuit &s)
{
    const tube::Connection &c = s.tube->stage.connection;
    switch (c.kind) {
    case ConnectionKind::Pentode:
        return "Включення: пентодне, екранні сітки від окремого джерела VG2: Eg2 " + r(c.eg2) +
               " В між екраном і катодом; струм екранів — через VG2, не через трансформатор.";
    case ConnectionKind::Ultralinear: {
        std::string line = "Включення: ультралінійне, екранні сітки на відводах трансформатора ul_a, ul_b, " +
                           percent(c.tap) + " витків половини первинної від середньої точки (B+): екран повторює " +
                           percent(c.tap) + " коливання анода, його струм іде через ту частку витків.";
        if (c.eg2 != c.ea)
            line += " Eg2 " + r(c.eg2) +
                    " В відрізняється від Ea, тож VULA, VULB зсувають екрани на Eg2 − Ea = " + r(c.eg2 - c.ea) +
                    " В (у підсилювачі — стабілітрон або гасильний опір).";
        return line;
    }
    case ConnectionKind::TriodeConnected:
        return "Включення: тріодне, екранна сітка з'єднана з анодом (Ug2 = Ua; наближення: набір підігнано до "
               "пентодних кривих).";
    case ConnectionKind::Triode:
        break;
    }
    return "Включення: тріоди.";
}

std::string biasLine(const StageCircuit &s)
{
    const tube::TubeAnalysis &t = *s.tube;
    if (!s.cathodeBias)
        return "Зміщення: фіксоване, Uc1 " + r(*t.simulation.ub) + " В (VBIAS); катоди на землі.";
    std::string line = "Зміщення: катодне, Rk " + r(t.drive.rk) + " Ом на лампу, зашунтований Ck " + r(s.bypass * 1e6) +
                       " мкФ (опір на частоті сигналу — тисячна Rk), датчик струму катода VK… "
                       "(0 В). Зміщення з сигналом " +
                       r(*t.simulation.ub) + " В (модель програми: середній струм катода × Rk)";
    if (t.ubIdle)
        line += ", у спокої " + r(*t.ubIdle) + " В";
    line += ". Рядок .ic ставить катоди на " + r(s.cathodeVolt) +
            " В, тож перехідний аналіз починається біля усталеного стану (без .ic він встановлюється кілька "
            "сталих часу Ck на катоді).";
    return line;
}

std::string tubeLine(const tube::TubeAnalysis &t, int perArm)
{
    const tube::ModelSet &set = *t.model->set;
    const tube::Params &p = set.params;
    std::string line =
        "Лампи: " + t.name + ", " + std::to_string(perArm) + " на плече (усього " + std::to_string(2 * perArm) + ")";
    if (t.model->analogOf)
        line += "; криві — лампи " + *t.model->analogOf + " (аналог)";
    line += ". Набір " + set.name + ", рівняння " + std::string(tube::formKey(p.form)) +
            " (Норман Корен); джерело: " + set.source();
    if (!set.sheet.empty())
        line += "; підігнано до: " + set.sheet;
    line += ". Параметри: μ " + exactNumber(p.mu) + ", Ex " + exactNumber(p.ex) + ", Kg1 " + exactNumber(p.kg1);
    if (!tube::isTriodeForm(p.form))
        line += ", Kg2 " + exactNumber(p.kg2);
    line += ", Kp " + exactNumber(p.kp) + ", Kvb " + exactNumber(p.kvb);
    if (tube::isTriodeForm(p.form))
        line += ", Vct " + exactNumber(p.vct);
    if (p.form == tube::Form::PentodeAtanLam)
        line += ", LAM " + exactNumber(p.lam);
    line += ". У виразах ln(1 + eˣ) записано як max(x,0)+ln(1+exp(-abs(x))) (без переповнення), степінь — як "
            "exp(y*ln(x)) від x не нижче " +
            exactNumber(kPowerFloor) + ", екран не нижче " + exactNumber(kScreenFloorVolt) + " В.";
    return line;
}

std::string loadLine(const StageCircuit &s)
{
    const tube::TubeAnalysis &t = *s.tube;
    std::string line = "Робоча точка: Ea " + r(t.stage.ea) +
                       " В між анодом і катодом (як у моделі програми); B+ на середній точці " + r(s.bPlus) +
                       " В щодо землі; Raa " + r(t.stage.raa) + " Ом";
    if (!ideal(s)) {
        const TransformerFigures &f = s.design->transformer;
        const auto tap = std::find_if(f.taps.begin(), f.taps.end(), [](const SecondaryTap &x) { return x.analysed; });
        const double ratio = static_cast<double>(f.n1) / static_cast<double>(tap->turns);
        const double reflected = ratio * ratio * s.rn;
        line += " (трансформатор дає (n1/n2)²·Rн = " + r(reflected) + " Ом";
        // The method's turns ratio is rounded to two decimals: a tenth off means another stage's
        // transformer.
        if (std::fabs(reflected / t.stage.raa - 1) > 0.1)
            line += std::string("; увага: на ") + r(std::fabs(reflected / t.stage.raa - 1) * 100, 3) + " % " +
                    (reflected > t.stage.raa ? "більше" : "менше") + " — трансформатор розраховано не на цей каскад";
        line += ")";
    }
    return line + "; гучномовець RL " + r(s.rn) + " Ом між out (sec_hot) і землею.";
}

std::string driveLine(const StageCircuit &s)
{
    const tube::DrivenCycle &d = s.tube->simulation;
    return "Сигнал: синус " + r(s.options.frequency) + " Гц на сітках у протифазі (VSA, VSB), амплітуда " + r(*d.u) +
           " В — збудження " + percent(d.drive, 3) + ", пік сітки " + r(*d.ub + *d.u) +
           " В. Для .ac — малий сигнал: різниця напруг сіток 1 В (VACA, VACB по 0.5 В).";
}

std::string predictionLine(const StageCircuit &s)
{
    const tube::Cycle &c = *s.tube->simulation.cycle;
    std::string line =
        "Модель програми (ідеальний трансформатор, Raa " + r(s.tube->stage.raa) + " Ом): P " + r(c.p) + " Вт";
    if (c.thd)
        line += ", коефіцієнт гармонік " + percent(*c.thd);
    line += ", струм живлення " + r(c.idc * 1e3) + " мА, Ua min " + r(c.uaMin) +
            " В. P — потужність першої гармоніки: V1²/(2·Rн), V1 — амплітуда першої гармоніки v(out) з аналізу "
            "Фур'є.";
    return line;
}

} // namespace

std::string stageHeader(const StageCircuit &s)
{
    const tube::TubeAnalysis &t = *s.tube;
    const int perArm = tubesPerArm(s);
    std::string out = "* " + programName() + ": вихідний каскад " + std::to_string(2 * perArm) + " × " + t.name + " (" +
                      std::to_string(perArm) + " на плече), " + connectionTitle(t.stage.connection) + ", " +
                      (s.cathodeBias ? "катодне автозміщення" : "фіксоване зміщення") + "; " +
                      (ideal(s) ? "ідеальний трансформатор" : s.design->title) + "\n";
    out += commentLines("Схема для SPICE (ngspice, LTspice): лампи — поведінкові джерела B рівнянь моделі ламп "
                        "програми, зміщення, живлення, вихідний трансформатор, гучномовець; перехідний аналіз .tran "
                        "з аналізом Фур'є .four і малосигнальний аналіз змінного струму в робочій точці; синтаксис, "
                        "який читають обидва симулятори.");
    out += commentLines(tubeLine(t, perArm));
    out += commentLines(connectionLine(s));
    out += commentLines(biasLine(s));
    out += commentLines(loadLine(s));
    out += commentLines(driveLine(s));
    out += commentLines(predictionLine(s));
    out += commentLines("Не змодельовано в лампах і каскаді: сітковий струм (лише клас AB1: пік сітки не вище "
                        "0 В), міжелектродні ємності й ємність монтажу, розкид ламп (усі однакові, тож парні "
                        "гармоніки взаємно знищуються), опір у колі екрана, опір і просідання джерел живлення (B+, "
                        "Eg2 і зміщення — ідеальні джерела).");
    if (ideal(s)) {
        std::string line = "Трансформатор: ідеальний (" + std::string(kIdealSubcircuitName) +
                           "), як у моделі ламп програми: без опору обмоток, розсіювання й струму намагнічування; "
                           "кожна половина первинної — " +
                           r(s.halfRatio, 6) + " витка на виток вторинної, тож між анодами Raa " + r(t.stage.raa) +
                           " Ом";
        if (t.stage.connection.kind == ConnectionKind::Ultralinear)
            line += "; відводи екранів — " + percent(t.stage.connection.tap) + " витків половини від середньої точки";
        line += ". Для порівняння з передбаченням програми; вихідний трансформатор проєкту (" + s.design->title +
                ") з опорами, розсіюванням і L1 — у схемі з підсхемою " + std::string(kSubcircuitName) +
                ". Тож не змодельовано й втрат у сталі осердя та насичення.";
        out += commentLines(line);
    } else {
        out += designComments(*s.design);
    }
    return out;
}

std::string stageCircuitComments(const StageCircuit &s)
{
    const tube::Connection &c = s.tube->stage.connection;
    std::string line = "Каскад: VBP — B+ на середній точці;";
    if (c.kind == ConnectionKind::Pentode)
        line += " VG2 — живлення екранів;";
    if (!s.cathodeBias)
        line += " VBIAS — зміщення;";
    line += " VSA, VSB — сигнал у протифазі, VACA, VACB — джерела малого сигналу для .ac; XA1…, XB1… — лампи "
            "плечей A (anode_a) і B (anode_b);";
    if (s.cathodeBias)
        line += " RK…, CK… — катодні резистори й конденсатори, VK… — датчики струму катода;";
    line += " XOT — трансформатор;";
    if (s.options.transformer == StageTransformer::Designed)
        line += " CPA, CPB — " + roundedNumber(kAnodeCapacitance * 1e12) +
                " пФ від кожного анода до землі, щоб анод закритої лампи не лишався лише на індуктивності "
                "розсіювання (ємностей ламп модель не має);";
    line += " RL — гучномовець.";
    return commentLines(line);
}

std::string ngspiceCommandComments(const StageCircuit &s)
{
    const tube::Connection &c = s.tube->stage.connection;
    std::string line = "Для ngspice -b: рядки «*#» — його команди (для інших симуляторів це коментарі). Спершу "
                       "малосигнальний аналіз у робочій точці: gain — вольт на гучномовці на 1 В різниці напруг "
                       "сіток на " +
                       r(s.options.frequency) +
                       " Гц. Потім перехідний аналіз і аналіз Фур'є v(out) (гармоніки й коефіцієнт гармонік; з "
                       "командами ngspice сам .four не виконує, тож команда fourier робить той самий аналіз) і за "
                       "останній період: vout_rms і ptotal (уся потужність у гучномовці), idc (струм B+)";
    if (c.kind == ConnectionKind::Pentode)
        line += ", ig2dc (струм екранів від VG2)";
    line += ", ua_min (найменша напруга анода A щодо землі)";
    if (s.cathodeBias)
        line += ", uk_a1, ik_a1, uk_b1, ik_b1 (середні напруга й струм катодів перших ламп плечей)";
    return commentLines(line + ".");
}

std::string ltspiceComments(const StageCircuit &s, std::string_view sweep, double from, double to)
{
    (void)s;
    const std::string window = " FROM=" + roundedNumber(from, 12) + " TO=" + roundedNumber(to, 12) + "\n";
    std::string out = commentLines("У LTspice .tran, .four і .ic читаються як є; таблиця .four — у його журналі "
                                   "(SPICE Error Log). Рядки нижче — без «* LTspice: »: без стиснення хвиль .four "
                                   "точніший, ті самі вимірювання, і малосигнальний аналіз у робочій точці замість "
                                   ".tran (графік V(out) на 1 В різниці напруг сіток).");
    out += "* LTspice: .options plotwinsize=0\n";
    out += "* LTspice: .meas TRAN vout_rms RMS V(out)" + window;
    out += "* LTspice: .meas TRAN idc AVG -I(VBP)" + window;
    out += "* LTspice: ." + std::string(sweep) + "\n";
    return out;
}

} // namespace spice
