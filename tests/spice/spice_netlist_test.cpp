// The netlist's text without a simulator: its figures are the model's, its elements are written to
// the last bit, its header names the program, the design and what is not modelled, the locale never
// changes it, what cannot be written is refused, and the check of the portable syntax catches what
// only one simulator reads.
#include "calc/spice/bench_netlist.h"
#include "calc/spice/portable_syntax.h"
#include "calc/spice/spice_number.h"
#include "calc/spice/transformer_netlist.h"
#include "tests/spice/spice_cases.h"
#include "tests/support/worked_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <locale>
#include <map>
#include <sstream>

namespace {

using spicetest::Case;

// The subcircuit's element lines by name: their tokens.
std::map<std::string, std::vector<std::string>> elementLines(const std::string &netlist)
{
    std::map<std::string, std::vector<std::string>> out;
    const std::size_t from = netlist.find(".subckt"), to = netlist.find(".ends");
    std::stringstream lines(netlist.substr(from, to - from));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '*' || line[0] == '.')
            continue;
        std::stringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;)
            tokens.push_back(w);
        out[tokens[0]] = tokens;
    }
    return out;
}

double valueOf(const std::vector<std::string> &tokens)
{
    double v = 0;
    const std::string &t = tokens.back();
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    EXPECT_TRUE(error == std::errc() && end == t.data() + t.size()) << t;
    return v;
}

// The comments with their wrapped lines joined again.
std::string unwrapped(std::string text)
{
    for (std::size_t at = text.find("\n*   "); at != std::string::npos; at = text.find("\n*   ", at))
        text.replace(at, 5, " ");
    return text;
}

const Case &caseNamed(const std::vector<Case> &cases, const std::string &prefix)
{
    for (const Case &c : cases)
        if (c.name.rfind(prefix, 0) == 0)
            return c;
    throw std::logic_error("no case " + prefix);
}

TEST(SpiceDesign, TakesEveryFigureFromTheModel)
{
    for (const Case &c : spicetest::designCases()) {
        SCOPED_TRACE(c.name);
        const spice::TransformerFigures &t = c.design.transformer;
        const winding::WindingResult &m = c.model;
        ASSERT_TRUE(m.response && m.primary && m.secondary);
        EXPECT_EQ(t.l1, m.response->network.l1);
        EXPECT_EQ(t.ls, m.response->network.ls);
        EXPECT_EQ(t.c, m.response->network.c);
        EXPECT_DOUBLE_EQ(t.rArmA + t.rArmB, m.primary->r);
        EXPECT_DOUBLE_EQ(t.turnsA + t.turnsB, static_cast<double>(t.n1));
        for (const spice::SecondaryTap &tap : t.taps)
            if (tap.analysed) {
                EXPECT_EQ(tap.turns, m.secondary->turns);
                EXPECT_EQ(tap.resistance, m.secondary->r);
            }
        if (const auto &b = m.response->classB) {
            const bool armA = b->arm == winding::Arm::A;
            EXPECT_DOUBLE_EQ(armA ? t.lsArmA : t.lsArmB, b->ls);
            EXPECT_DOUBLE_EQ(4 * (armA ? t.rArmA : t.rArmB), b->r1);
            EXPECT_EQ(c.design.stage.classBArm, b->arm);
        }
        EXPECT_DOUBLE_EQ(2 * c.design.stage.riPerTube / c.design.stage.m, m.response->classA.rs);
    }
}

TEST(SpiceDesign, WritesTheMagnetisingInductorsInTheRatioOfTheTurnsSquaredAndEveryValueToTheLastBit)
{
    for (const Case &c : spicetest::designCases()) {
        SCOPED_TRACE(c.name);
        const spice::TransformerFigures &t = c.design.transformer;
        const spice::TransformerElements &e = c.design.elements;
        const auto lines = elementLines(spice::transformerNetlist(c.design));
        std::size_t magnetising = 2 + t.taps.size();
        if (const auto &sc = e.screen) {
            // Each half in two sections at the screen tap, the centre tap's side first: inductances in
            // the ratio of the sections' turns squared, the half's resistance shared by turns.
            ASSERT_TRUE(t.screenTaps);
            const double inner = static_cast<double>(t.screenTaps->fromCentre);
            EXPECT_EQ(valueOf(lines.at("LMA1")), sc->lmA1);
            EXPECT_EQ(valueOf(lines.at("LMA2")), sc->lmA2);
            EXPECT_EQ(valueOf(lines.at("LMB1")), sc->lmB1);
            EXPECT_EQ(valueOf(lines.at("LMB2")), sc->lmB2);
            EXPECT_NEAR(sc->lmA1 / e.lmA, (inner / t.turnsA) * (inner / t.turnsA), 1e-13);
            EXPECT_NEAR(sc->lmA2 / e.lmA, ((t.turnsA - inner) / t.turnsA) * ((t.turnsA - inner) / t.turnsA), 1e-13);
            EXPECT_NEAR(sc->lmB1 / e.lmB, (inner / t.turnsB) * (inner / t.turnsB), 1e-13);
            EXPECT_DOUBLE_EQ(valueOf(lines.at("RA1")) + valueOf(lines.at("RA2")), t.rArmA);
            EXPECT_DOUBLE_EQ(valueOf(lines.at("RB1")) + valueOf(lines.at("RB2")), t.rArmB);
            EXPECT_DOUBLE_EQ(valueOf(lines.at("RA1")) / t.rArmA, inner / t.turnsA);
            EXPECT_EQ(lines.count("LMA"), 0u);
            EXPECT_EQ(lines.at("LMA1")[1], "ul_a");
            EXPECT_EQ(lines.at("LMB1")[2], "ul_b");
            magnetising += 2;
        } else {
            EXPECT_EQ(valueOf(lines.at("LMA")), e.lmA);
            EXPECT_EQ(valueOf(lines.at("LMB")), e.lmB);
            EXPECT_EQ(valueOf(lines.at("RA")), t.rArmA);
            EXPECT_EQ(valueOf(lines.at("RB")), t.rArmB);
        }
        EXPECT_EQ(valueOf(lines.at("LLS")), e.leakSecondary);
        EXPECT_EQ(valueOf(lines.at("CW")), e.cSecondary);
        EXPECT_NEAR(e.lmA / e.lmB, (t.turnsA / t.turnsB) * (t.turnsA / t.turnsB), 1e-13);
        long long below = 0;
        for (std::size_t i = 0; i < t.taps.size(); ++i) {
            const std::string k = std::to_string(i + 1);
            const double turns = static_cast<double>(t.taps[i].turns - below);
            EXPECT_NEAR(valueOf(lines.at("LMS" + k)) / e.lmA, (turns / t.turnsA) * (turns / t.turnsA), 1e-13);
            EXPECT_EQ(valueOf(lines.at("RS" + k)), e.rSecondary[i]);
            below = t.taps[i].turns;
        }
        // Every magnetising inductor coupled by 1 to every other.
        std::size_t unity = 0;
        for (const auto &[name, tokens] : lines)
            if (name[0] == 'K' && name != "KLAB") {
                EXPECT_EQ(tokens.back(), "1");
                ++unity;
            }
        EXPECT_EQ(unity, magnetising * (magnetising - 1) / 2);
        if (e.leakA > 0 && e.leakB > 0) {
            EXPECT_EQ(std::fabs(valueOf(lines.at("KLAB"))), 1);
        }
    }
}

TEST(SpiceNetlist, OpensWithTheProgramTheDesignTheOptionsAndWhatIsNotModelled)
{
    const std::vector<Case> cases = spicetest::designCases();
    const std::string workedText = spice::benchNetlist(caseNamed(cases, "worked example, automatic").design);
    const std::string worked = unwrapped(workedText);
    EXPECT_EQ(worked.rfind("* Valvorix QRT V1.03: вихідний трансформатор розрахованого проєкту, осердя Ш\n", 0), 0u);
    for (const char *expected :
         {"Осердя Ш: стрижень a × b = 3 × 6 см", "первинна 1633 вит.", "вторинна 243 вит.",
          "Переходів між обмотками в котушці: 1 (від осердя П–В", "вибрано автоматично", "Опції моделі: емаль класу 2",
          "клас AB", "температура обмоток 60 °C", "Не змодельовано: втрати в сталі осердя", "насичення",
          "L1 14.185 Гн (розрахована)", "Ls 28.307 мГн (розрахована)"})
        EXPECT_NE(worked.find(expected), std::string::npos) << expected;
    EXPECT_NE(worked.find("\n.subckt VALVORIX_OT anode_a ct anode_b sec_hot sec_com\n"), std::string::npos);
    // The comments are wrapped for reading.
    std::stringstream lines(workedText);
    for (std::string line; std::getline(lines, line);)
        if (line[0] == '*' && line.rfind("*#", 0) != 0 && line.rfind("* LTspice:", 0) != 0) {
            EXPECT_LE(std::count_if(line.begin(), line.end(), [](char ch) { return (ch & 0xC0) != 0x80; }), 100)
                << line;
        }

    const Case &judged = caseNamed(cases, "judged transformer, measured");
    const std::string text = unwrapped(spice::benchNetlist(judged.design));
    EXPECT_EQ(text.rfind("* Valvorix QRT V1.03: наявний вихідний трансформатор (оцінка), осердя Ш\n", 0), 0u);
    for (const char *expected :
         {"Виміряно: L1 18 Гн, Ls 35 мГн, R1 290 Ом, R2 12 Ом (уся вторинна)", "L1 18 Гн (виміряна)",
          "Ls 35 мГн (виміряна)", "6 tap_172 — відвід 2, 172 вит.", "7 tap_344 — відвід 3, 344 вит.",
          "4 sec_hot — вторинна, гарячий кінець (243 вит., "
          "відвід 1, у роботі)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_NE(text.find("\n.subckt VALVORIX_OT anode_a ct anode_b sec_hot sec_com tap_172 tap_344\n"),
              std::string::npos);
    // A tap below the one in use carries its share by turns, the whole secondary the model's own.
    const spice::TransformerFigures &t = judged.design.transformer;
    ASSERT_EQ(t.taps.size(), 3u);
    EXPECT_DOUBLE_EQ(t.taps[0].resistance, t.taps[1].resistance * 172 / 243);
    EXPECT_EQ(t.taps[2].resistance, judged.secondaryResistances.at(1).second);

    const Case &classA = caseNamed(cases, "worked example, class A");
    const std::string a = spice::benchNetlist(classA.design);
    EXPECT_EQ(a.find("XB "), std::string::npos) << "no class-B limit in class A";
    EXPECT_NE(a.find("клас A;"), std::string::npos);
}

// A tapped secondary: every other loudspeaker tap is a pin of its own named by its loudspeaker, the
// design's Rn tap stays sec_hot, and each tap carries the resistance docs/spice-export.md gives.
TEST(SpiceNetlist, EveryOtherLoudspeakerTapIsAPinNamedByItsLoudspeaker)
{
    const std::vector<Case> cases = spicetest::designCases();
    const Case &c = caseNamed(cases, "worked stage at 8 Ω, taps 4, 8, 16 Ω");
    const std::string text = unwrapped(spice::benchNetlist(c.design));
    EXPECT_NE(text.find("\n.subckt VALVORIX_OT anode_a ct anode_b sec_hot sec_com ul_a ul_b tap_52 tap_103\n"),
              std::string::npos);
    for (const char *expected :
         {"4 sec_hot — вторинна, гарячий кінець (73 вит., відвід 8 Ом, у роботі)", "8 tap_52 — відвід 4 Ом, 52 вит.",
          "9 tap_103 — відвід 16 Ом, 103 вит. Анод A і гарячий кінець вторинної синфазні.",
          "Відводи вторинної для гучномовців: 4 Ом — 52 вит., 8 Ом — 73 вит. (Rн проєкту: відгук і мідь — для нього), "
          "16 Ом — 103 вит.; кожну паралельну секцію намотано до 103 вит., відводи секцій з'єднано.",
          "гучномовець 8 Ом на sec_hot"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    for (const char *name : {"worked stage at 8 Ω, taps", "worked stage on Г/П at 4 Ω"})
        for (const Case &tapped : cases) {
            if (tapped.name.rfind(name, 0) != 0)
                continue;
            SCOPED_TRACE(tapped.name);
            const spice::TransformerFigures &t = tapped.design.transformer;
            ASSERT_TRUE(tapped.model.taps);
            ASSERT_EQ(t.taps.size(), tapped.model.taps->size());
            ASSERT_EQ(tapped.secondaryResistances.size(), t.taps.size());
            for (std::size_t i = 0; i < t.taps.size(); ++i) {
                const winding::SecondaryTapResult &model = (*tapped.model.taps)[i];
                EXPECT_EQ(t.taps[i].turns, model.turns);
                EXPECT_EQ(t.taps[i].analysed, model.design);
                EXPECT_EQ(t.taps[i].label, "відвід " + spice::roundedNumber(model.rn) + " Ом");
                EXPECT_EQ(tapped.secondaryResistances[i].first, model.turns);
                EXPECT_DOUBLE_EQ(t.taps[i].resistance, tapped.secondaryResistances[i].second);
                if (model.design) {
                    EXPECT_EQ(t.taps[i].resistance, tapped.model.secondary->r);
                }
            }
            // The whole wound secondary per turn near the Rn tap's (the same wire, a mean turn of the same
            // sections): the figures are of one winding.
            const spice::SecondaryTap &top = t.taps.back();
            const double perTurn = tapped.model.secondary->r / static_cast<double>(tapped.model.secondary->turns);
            EXPECT_NEAR(top.resistance / static_cast<double>(top.turns) / perTurn, 1, 0.25);
        }
}

// Without loudspeaker taps the netlist is what it was before the taps became pins (the program's name
// and version aside): the worked example, and the worked stage for 8 Ω with screen taps.
TEST(SpiceNetlist, WithoutLoudspeakerTapsTheNetlistIsUnchanged)
{
    const auto fixture = [](const std::string &name) {
        std::ifstream in(std::string(VALVORIX_SPICE_DATA_DIR) + "/" + name, std::ios::binary);
        EXPECT_TRUE(in) << name;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string placeholder = "@PROGRAM@";
        if (const std::size_t at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), spice::programName());
        return text;
    };
    const auto written = [](const TStageData &record, const winding::WindingOptions &options) {
        const spice::DesignOutcome d = spice::designFromAnalysis(record, CoreType::ShShaped, options);
        EXPECT_TRUE(d.design);
        return d.design ? spice::benchNetlist(*d.design) : std::string();
    };
    EXPECT_EQ(written(spicetest::workedRecord(), {}), fixture("worked_bench.cir"));
    winding::WindingOptions screens;
    screens.ul = 0.43;
    EXPECT_EQ(written(spicetest::workedRecord(CoreType::ShShaped, 8), screens),
              fixture("worked_8ohm_screen_taps_bench.cir"));
}

// Switches the C and C++ locales for one scope.
class LocaleScope {
public:
    explicit LocaleScope(const char *name)
    {
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
        if (m_ok)
            std::locale::global(std::locale(name));
    }
    ~LocaleScope()
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

TEST(SpiceNetlist, TheLocaleNeverChangesTheNetlist)
{
    const std::vector<Case> cases = spicetest::designCases();
    std::vector<std::string> reference;
    for (const Case &c : cases)
        reference.push_back(spice::benchNetlist(c.design));
    for (const char *name : {"uk_UA.UTF-8", "en_US.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(name);
        const LocaleScope scope(name);
        ASSERT_TRUE(scope.ok()) << name << " is not installed (scripts/setup-deps generates it)";
        if (std::string(name) == "uk_UA.UTF-8") {
            // The locale really writes a decimal comma, so the comparison below could fail.
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 0.5);
            ASSERT_STREQ(text, "0,5");
        }
        // The designs computed afresh in this locale, and written.
        const std::vector<Case> again = spicetest::designCases();
        for (std::size_t i = 0; i < again.size(); ++i)
            EXPECT_EQ(spice::benchNetlist(again[i].design), reference[i]) << again[i].name;
        EXPECT_EQ(spice::exactNumber(0.5), "0.5");
        EXPECT_EQ(spice::roundedNumber(1234.5678, 6), "1234.57");
    }
}

TEST(SpiceDesign, RefusesWhatCannotBeWritten)
{
    EXPECT_EQ(spice::designFromAnalysis(TStageData{}, CoreType::ShShaped, {}).refusal, spice::Refusal::NoDesign);
    winding::WindingOptions tooMany;
    tooMany.interfaces = 5000; // more primary sections than turns
    const spice::DesignOutcome invalid =
        spice::designFromAnalysis(worked::calculatedRecord(), CoreType::ShShaped, tooMany);
    EXPECT_FALSE(invalid.design);
    EXPECT_EQ(invalid.refusal, spice::Refusal::NoScheme);

    const spice::TransformerFigures good = spicetest::designCases().front().design.transformer;
    ASSERT_TRUE(spice::transformerElements(good));
    struct Bad {
        const char *name;
        void (*spoil)(spice::TransformerFigures &);
    };
    const Bad bad[] = {
        {"class-B arms far below Ls: no passive leakage",
         [](spice::TransformerFigures &t) { t.lsArmA = t.lsArmB = t.ls / 10; }},
        {"one arm far above the others: no passive leakage",
         [](spice::TransformerFigures &t) { t.lsArmA = 50 * t.ls; }},
        {"L1 below the leakage in the anode leads", [](spice::TransformerFigures &t) { t.l1 = t.ls / 100; }},
        {"no resistance", [](spice::TransformerFigures &t) { t.rArmB = 0; }},
        {"no secondary tap analysed", [](spice::TransformerFigures &t) { t.taps.front().analysed = false; }},
        {"taps not ascending",
         [](spice::TransformerFigures &t) {
             t.taps.push_back(t.taps.front());
             t.taps.back().analysed = false;
         }},
        {"a figure not finite", [](spice::TransformerFigures &t) { t.ls = std::nan(""); }},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.name);
        spice::TransformerFigures t = good;
        b.spoil(t);
        EXPECT_FALSE(spice::transformerElements(t));
    }
}

TEST(SpicePortableSyntax, PassesTheExportAndCatchesWhatOnlyOneSimulatorReads)
{
    const std::string good = "* title\n"
                             ".subckt T a b\n"
                             "R1 a m 1.5\n"
                             "L1 m b 2e-3\n"
                             "L2 m b 1\n"
                             "K1 L1 L2 -1\n"
                             "C1 a b 0\n"
                             ".ends T\n"
                             "V1 in 0 AC 1\n"
                             "I1 0 x 1\n"
                             "X1 in x T\n"
                             ".ac dec 100 0.001 1e+07\n"
                             "*# meas ac f when vdb(x)=-3 fall=1\n"
                             ".end\n";
    EXPECT_TRUE(spice::portabilityProblems(good).empty());

    // Each replaces the line "R1 a m 1.5" (line 3) of the good netlist.
    const char *const outside[] = {
        "R1 a m 1,5",                  // a decimal comma
        "R1 a m 1k",                   // a scale letter
        "R1 a m 1M",                   // milli to both, mega meant
        "R1 a m 1.5 ; note",           // LTspice's inline comment
        "R1 a m 1.5 $ note",           // ngspice's
        "R1 a m {r}",                  // a parameter
        "R1 a m 0",                    // no resistance
        "R1 а m 1.5",                  // a Cyrillic node name
        "B1 a m V=pwr(v(a),2)",        // a power function the simulators read differently
        "B1 a m V=v(a) *2",            // an expression with a space
        "B1 a m R=2",                  // neither I= nor V=
        "E1 a m poly(1) x 0 2",        // a polynomial source
        "F1 a m R1 2",                 // controlled by a resistor's current
        "V2 a m SIN(0 1 1000 0 0)",    // the sine's further parameters
        "V2 a m PULSE(0 1 0 1 1 1 2)", // another waveform
        "G1 a m x 0 2",                // outside the subset used
        "K2 L1 L2 L1 1",               // LTspice's list of inductors
        "K2 L1 L2 1.5",                // a coupling above 1
        ".control",                    // ngspice's block
        ".param r=1",                  // parameters
        ".meas ac f find vdb(x) at=1", // ngspice's magnitude function
        ".include other.lib",
        "R1 a m 1.5\r", // a CR line end
        "X2 a m NONE",  // an undefined subcircuit
    };
    for (const char *line : outside) {
        SCOPED_TRACE(line);
        std::string text = good;
        text.replace(text.find("R1 a m 1.5"), std::string("R1 a m 1.5").size(), line);
        const std::vector<spice::SyntaxProblem> problems = spice::portabilityProblems(text);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.front().line, 3u);
        EXPECT_FALSE(problems.front().problem.empty());
    }
    std::string repeated = good;
    repeated.insert(repeated.find("I1 0 x 1"), "V1 in 0 AC 2\n");
    ASSERT_EQ(spice::portabilityProblems(repeated).size(), 1u);
    EXPECT_EQ(spice::portabilityProblems(repeated).front().line, 10u) << "a repeated name";
    EXPECT_FALSE(spice::portabilityProblems("R1 a b 1\n.end\n").empty()) << "the first line is the title";
    EXPECT_FALSE(spice::portabilityProblems("* t\nR1 a 0 1\n").empty()) << "no .end";
    EXPECT_FALSE(spice::portabilityProblems("* t\n.end\nR1 a 0 1\n").empty()) << "after .end";
}

} // namespace
