// valvorix-calc --judge: the fields and options it reads, the usage errors naming the field, the
// JSON line of a judged transformer and, with --summary, the window's lines.

#include "calc/judge/judge.h"
#include "calc/judge/judge_fields.h"
#include "cli/cli_app.h"
#include "present/judge_texts.h"
#include "tests/cli/json_test_support.h"
#include "tests/support/worked_case.h"

#include <QJsonArray>

#include <sstream>

namespace {

struct CliRun {
    int status = -1;
    std::string out, err;
};

CliRun run(const std::vector<std::string> &args)
{
    std::istringstream in;
    std::ostringstream out, err;
    CliRun r;
    r.status = runCli(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The worked example's transformer by its turns and wires, with the stage; `extra` appended.
std::vector<std::string> workedJudge(const std::vector<std::string> &extra = {})
{
    std::vector<std::string> args = {"--judge",   "--separator=,", "Pout=40",  "Ea=400",    "Flow=60",   "Fhigh=20000",
                                     "Rn=90",     "M=2",           "Ri=15000", "UaMin=80",  "IaMax=170", "IaMin=12",
                                     "IaNorm=60", "CoreA=3",       "CoreB=6",  "CoreY=1,5", "CoreH=4,5", "N1=1633",
                                     "D1=0,16",   "N2=243",        "D2=0,4"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

QJsonObject judged(const std::vector<std::string> &args)
{
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = splitLines(r.out);
    EXPECT_EQ(lines.size(), 1u);
    return parseObject(lines.empty() ? std::string() : lines[0])[QStringLiteral("judge")].toObject();
}

TEST(JudgeRun, TheWorkedTransformerGivesTheTapsTheFiguresAndTheVerdicts)
{
    const QJsonObject j = judged(workedJudge({"Interfaces=1"}));
    EXPECT_EQ(j["kind"].toString(), QStringLiteral("Ш"));
    EXPECT_NEAR(j["stageRaa"].toDouble(), 4050.632911392405, 1e-9);
    const QJsonArray taps = j["taps"].toArray();
    ASSERT_EQ(taps.size(), 1);
    const QJsonObject tap = taps[0].toObject();
    EXPECT_EQ(tap["turns"].toInt(), 243);
    EXPECT_DOUBLE_EQ(tap["Ktr"].toDouble(), 1633.0 / 243);
    EXPECT_DOUBLE_EQ(tap["Raa"].toDouble(), (1633.0 / 243) * (1633.0 / 243) * 90);
    EXPECT_NEAR(tap["RnForStageRaa"].toDouble(), 4050.632911392405 / ((1633.0 / 243) * (1633.0 / 243)), 1e-9);
    EXPECT_TRUE(tap["inUse"].toBool());
    for (const char *figure : {"L1", "Ls", "C"}) {
        SCOPED_TRACE(figure);
        ASSERT_TRUE(j[figure].isObject());
        EXPECT_FALSE(j[figure]["measured"].toBool());
    }
    EXPECT_NEAR(j["L1"]["value"].toDouble(), 14.185, 0.001);
    EXPECT_NEAR(j["Ls"]["value"].toDouble(), 28.31e-3, 0.01e-3);
    EXPECT_NEAR(j["C"]["value"].toDouble(), 483.4e-12, 0.1e-12);
    EXPECT_EQ(j["interfaces"].toInt(), 1);
    EXPECT_TRUE(j["interleaved"].isNull());
    // The transformer could pass 71 W at 60 Hz, the stage gives 42.8 W: the smaller is the figure.
    const QJsonObject power = j["powerAtFlow"].toObject();
    EXPECT_NEAR(power["fluxLimited"].toDouble(), 71.1, 0.05);
    EXPECT_NEAR(power["stage"].toDouble(), 42.8, 0.05);
    EXPECT_EQ(power["shown"].toDouble(), power["stage"].toDouble());
    EXPECT_EQ(power["limitedBy"].toString(), QStringLiteral("stage"));
    EXPECT_EQ(j["PmaxAtFlow"].toDouble(), power["shown"].toDouble());
    EXPECT_LT(j["fminAtFullPower"].toDouble(), 60);
    const QJsonObject build = j["build"].toObject();
    EXPECT_EQ(build["hint"].toString(), QStringLiteral("within-room"));
    EXPECT_FALSE(build.contains(QStringLiteral("buildVerdict")));
    EXPECT_TRUE(build["primary"]["layersEstimated"].toBool());
    EXPECT_EQ(build["primary"]["turnsPerLayer"].toInt(), 185);
    EXPECT_EQ(build["primary"]["layers"].toInt(), 9);
    EXPECT_EQ(build["primary"]["strands"].toInt(), 1);
    EXPECT_DOUBLE_EQ(build["secondary"]["wireOuter"].toDouble(), 0.459);
    EXPECT_NEAR(build["windingWidth"].toDouble(), 0.04, 1e-12);
    // The copper verdict in the method's convention (class A, 20 °C); class AB at 60 °C beside it.
    const QJsonObject method = j["methodCopper"].toObject();
    EXPECT_EQ(method["class"].toString(), QStringLiteral("A"));
    EXPECT_EQ(method["temperature"].toDouble(), 20);
    EXPECT_GT(method["efficiency"].toDouble(), 0.85);
    EXPECT_NEAR(j["copper"]["efficiencyPredicted"].toDouble(), 0.804, 0.0005);
    const QJsonObject a = j["assumptions"].toObject();
    EXPECT_EQ(a["steel"].toString(), QStringLiteral("hot-rolled"));
    EXPECT_TRUE(a["steelByDefault"].toBool());
    EXPECT_TRUE(a["BlimitByDefault"].toBool());
    EXPECT_TRUE(a["lowCornerFollowsMuEff"].toBool());
    const QJsonObject v = j["verdicts"].toObject();
    EXPECT_EQ(v["load"].toString(), QStringLiteral("met"));
    EXPECT_EQ(v["powerAtFlow"].toString(), QStringLiteral("met"));
    EXPECT_EQ(v["band"].toString(), QStringLiteral("met"));
    EXPECT_EQ(v["copper"].toString(), QStringLiteral("met"));
    EXPECT_TRUE(v["dissipation"].isNull());            // no Pa max
    EXPECT_FALSE(v.contains(QStringLiteral("build"))); // the build is a hint, not a verdict
}

// A design's own command line, every field of it, is judged as it stands with the turns and wires
// added; its Pa max judges the quiescent point as the analysis does (400 V · 60 mA = 24 W > 20 W).
TEST(JudgeRun, ADesignsOwnFieldsAreJudgedAsTheyStand)
{
    std::vector<std::string> args = {"--judge", "--separator=,", "--json", "--core=sh"};
    for (const auto &[name, text] : worked::designTexts(','))
        args.push_back(name + "=" + text);
    args.push_back("Efficiency=85");
    for (const char *wound : {"N1=1633", "D1=0,16", "N2=243", "D2=0,4", "Interfaces=1"})
        args.emplace_back(wound);
    const QJsonObject j = judged(args);
    const QJsonObject line = j["loadLine"].toObject();
    EXPECT_EQ(line["PaMax"].toDouble(), 20);
    EXPECT_EQ(line["Uc1"].toDouble(), -30);
    EXPECT_EQ(line["quiescentDissipation"].toDouble(), 24);
    EXPECT_EQ(line["Ea"].toDouble(), 400);
    EXPECT_DOUBLE_EQ(line["IaNorm"].toDouble(), 0.06);
    EXPECT_EQ(j["verdicts"]["dissipation"].toString(), QStringLiteral("not-met"));
    EXPECT_EQ(j["methodCopper"]["efficiencyTyped"].toDouble(), 0.85);
}

// A published, wound transformer with parallel secondaries: P. Turner's OPT-1A ("PP OPT
// calculations" page 3A, http://www.turneraudio.com.au/output-trans-PP-calc-3A.html): core T44 ×
// S62 mm, Np 2320 turns of 0,355 mm, 145 turns a layer in 16 primary layers, RwP 117 Ω; secondary
// 4 layers of 51 turns of 1,06 mm, all in parallel for 4 Ω, RwS 0,072 Ω; Fsat 14,1 Hz at 632 V a-a
// and 1,6 T. Read as the model's scheme n = 8 (four secondary layers between five primary
// sections), on the wasteless
// window a/2 × 1,5a = 22 × 66 mm. The stage is this test's: one KT88 a side (Ri 12 kΩ, Pa max
// 35 W, the project's tube data) at Ea 500 V and Ia norm 50 mA (Turner's 25 W idle), its swing
// from 53 V giving the 632 V a-a and 8 kΩ of the design.
TEST(JudgeRun, APublishedTransformerWithParallelSecondariesIsJudgedByItsStrandsAndLayers)
{
    const std::vector<std::string> opt1a = {"--judge",       "--separator=,", "--core=sh",   "--steel=grain-oriented",
                                            "--b-limit=1,6", "Pout=40",       "Ea=500",      "Flow=14",
                                            "Fhigh=65000",   "Rn=4",          "Kkd=90",      "M=1",
                                            "Ri=12000",      "UaMin=53",      "IaMax=223,5", "IaMin=0",
                                            "IaNorm=50",     "PaMax=35",      "CoreA=4,4",   "CoreB=6,2",
                                            "CoreY=2,2",     "CoreH=6,6",     "N1=2320",     "D1=0,355",
                                            "N2=51",         "D2=1,06",       "Interfaces=8"};
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = opt1a;
        args.insert(args.end(), extra.begin(), extra.end());
        return judged(args);
    };
    // The four parallel layers are four strands of 1,06 mm, one to each section; the layers as wound.
    const QJsonObject j = with({"S2=4", "Tpl1=145", "Layers2=4"});
    EXPECT_EQ(j["stageRaa"].toDouble(), 8000);
    EXPECT_EQ(j["verdicts"]["load"].toString(), QStringLiteral("met")); // (2320/51)²·4 = 8277 Ω
    const QJsonObject build = j["build"].toObject();
    EXPECT_EQ(build["primary"]["turnsPerLayer"].toInt(), 145);
    EXPECT_EQ(build["primary"]["layers"].toInt(), 16); // 2 + 4 + 4 + 4 + 2
    EXPECT_FALSE(build["primary"]["layersEstimated"].toBool());
    EXPECT_EQ(build["secondary"]["turnsPerLayer"].toInt(), 51);
    EXPECT_EQ(build["secondary"]["layers"].toInt(), 4);
    EXPECT_EQ(build["secondary"]["strands"].toInt(), 4);
    EXPECT_FALSE(build["secondary"]["equivalentWire"].toBool());
    EXPECT_DOUBLE_EQ(build["secondary"]["wire"].toDouble(), 1.06); // not 1,12
    EXPECT_NEAR(build["secondary"]["wireOuter"].toDouble(), 1.1555, 1e-12);
    EXPECT_EQ(build["hint"].toString(), QStringLiteral("within-room"));
    // The resistances at 20 °C are 9-10 % under the published ones, both alike: the model's
    // rounded-corner mean turn, 2(A + B) + 2πr, is shorter than a square-cornered bobbin's.
    const double r1 = j["methodCopper"]["R1"].toDouble(), r2 = j["methodCopper"]["R2"].toDouble();
    EXPECT_NEAR(r1 / 117, 0.91, 0.02);
    EXPECT_NEAR(r2 / 0.072, 0.90, 0.02);
    // The lowest frequency of full drive with the gross a·b, as Turner counts it: 14,1 Hz.
    EXPECT_NEAR(j["fminAtFullPower"].toDouble() * 0.93, 14.1, 0.05);
    EXPECT_EQ(j["verdicts"]["copper"].toString(), QStringLiteral("met"));
    EXPECT_EQ(j["verdicts"]["dissipation"].toString(), QStringLiteral("met")); // 25 W of 35 W
    EXPECT_FALSE(j["assumptions"]["steelByDefault"].toBool());
    EXPECT_TRUE(j["assumptions"]["lowCornerFollowsMuEff"].toBool());

    // Without the layers the lay factor estimates 133 turns a layer, 21 layers, more than the room:
    // a hint to give the layers, never a "does not fit".
    const QJsonObject estimated = with({"S2=4"});
    EXPECT_EQ(estimated["build"]["primary"]["turnsPerLayer"].toInt(), 133);
    EXPECT_EQ(estimated["build"]["primary"]["layers"].toInt(), 21);
    EXPECT_TRUE(estimated["build"]["primary"]["layersEstimated"].toBool());
    EXPECT_EQ(estimated["build"]["hint"].toString(), QStringLiteral("exceeds-room"));

    // Read as one conductor (no strands) the secondary has a quarter of its copper: nearly four
    // times the resistance (the thinner sections also build thinner, with shorter turns).
    const QJsonObject one = with({"Tpl1=145", "Layers2=4"});
    EXPECT_TRUE(one["build"]["secondary"]["equivalentWire"].toBool());
    EXPECT_NEAR(one["methodCopper"]["R2"].toDouble() / r2, 3.9, 0.05);
}

TEST(JudgeRun, TheResponseAndCopperAreTheWindingObjectsOfTheCalculatedDesign)
{
    // The calculated design analysed (its automatic choice is one interface) and its transformer judged.
    std::vector<std::string> design = {"--json", "--analysis", "--separator=,"};
    for (const auto &[name, text] : worked::designTexts(','))
        design.push_back(name + "=" + text);
    const CliRun calculated = run(design);
    ASSERT_EQ(calculated.status, 0) << calculated.err;
    const QJsonObject winding = parseObject(splitLines(calculated.out).at(0))["winding"].toObject();
    ASSERT_EQ(winding["scheme"]["n"].toInt(), 1);

    const QJsonObject j = judged(workedJudge({"Interfaces=1", "Kkd=85"}));
    EXPECT_EQ(j["response"].toObject(), winding["response"].toObject());
    EXPECT_EQ(j["copper"].toObject(), winding["copper"].toObject());
    EXPECT_EQ(j["L1"]["value"].toDouble(), winding["L1Predicted"].toDouble());
    EXPECT_EQ(j["Ls"]["value"].toDouble(), winding["LsPredicted"].toDouble());
}

TEST(JudgeRun, MeasuredFiguresTapsUnknownInterleaveAndOptions)
{
    const QJsonObject j = judged(workedJudge({"L1=20", "Ls=0,05", "N2b=200", "--steel=grain-oriented", "--class=A"}));
    EXPECT_TRUE(j["L1"]["measured"].toBool());
    EXPECT_EQ(j["L1"]["value"].toDouble(), 20);
    EXPECT_TRUE(j["Ls"]["measured"].toBool());
    EXPECT_EQ(j["Ls"]["value"].toDouble(), 0.05);
    EXPECT_EQ(j["response"]["classA"]["Ls"].toDouble(), 0.05);
    EXPECT_TRUE(j["response"]["classB"].isNull()); // class A only
    EXPECT_EQ(j["flux"]["steel"].toString(), QStringLiteral("grain-oriented"));
    EXPECT_EQ(j["flux"]["Blimit"].toDouble(), 1.2);
    EXPECT_EQ(j["taps"].toArray().size(), 2);
    EXPECT_EQ(j["build"]["secondaryTurns"].toInt(), 243); // the larger tap fills the bobbin
    EXPECT_EQ(j["interfaces"].toString(), QStringLiteral("unknown"));
    ASSERT_TRUE(j["interleaved"].isObject());
    EXPECT_EQ(j["interleaved"]["n"].toInt(), 6);
    EXPECT_EQ(j["interleaved"]["Ls"].toDouble(), 0.05); // measured holds for every scheme
}

// Every field at the ends of what a number text can say: the judge gives its JSON line, names a
// field (64), or says that the arithmetic could not hold the figures (2); it never stops otherwise.
TEST(JudgeRun, EveryFieldAtItsExtremesGivesAnAnswerOrAMessageAndNeverAborts)
{
    const char *extremes[] = {
        "1e308", "1,7976931348623157e308", "1e-320", "4,9e-324", "-1e308", "0", "-0", "1e-300", "1e300",
        "9e18",  "99999999999999999999",   "1e4932", "-4,9e-324"};
    for (const judge::FieldInfo &info : judge::fieldInfos()) {
        for (const char *extreme : extremes) {
            std::vector<std::string> args = workedJudge({"Interfaces=1"});
            args.push_back(std::string(info.name) + "=" + extreme);
            const std::string what = std::string(info.name) + "=" + extreme;
            CliRun r;
            try {
                r = run(args);
            } catch (const std::exception &e) {
                ADD_FAILURE() << what << ": " << e.what();
                continue;
            }
            switch (r.status) {
            case 0: {
                EXPECT_EQ(r.err, "") << what;
                const std::vector<std::string> lines = splitLines(r.out);
                ASSERT_EQ(lines.size(), 1u) << what;
                EXPECT_TRUE(parseObject(lines[0])[QStringLiteral("judge")].isObject()) << what;
                break;
            }
            case 2:
                EXPECT_EQ(r.out, "") << what;
                EXPECT_EQ(r.err.rfind("valvorix-calc: оцінку зупинила помилка обчислення: ", 0), 0u) << what << r.err;
                break;
            case 64:
                EXPECT_EQ(r.out, "") << what;
                // This field or the one it is weighed against (UaMin against Ea, Fhigh against Flow).
                EXPECT_EQ(r.err.rfind("valvorix-calc: поле ", 0), 0u) << what << r.err;
                break;
            default:
                ADD_FAILURE() << what << ": exit " << r.status << ", " << r.err;
            }
        }
    }
}

// The figures that stopped it with an uncaught error: the message and status of a normal run whose
// error box came up.
TEST(JudgeRun, FiguresTheArithmeticCannotHoldEndWithAMessageAndStatusTwo)
{
    for (const char *field :
         {"CoreA=1e308", "CoreB=1e308", "CoreY=1e308", "CoreH=1e308", "Ea=1e308", "Flow=1e-320", "M=1e-320"}) {
        const CliRun r = run(workedJudge({"Interfaces=1", field}));
        EXPECT_EQ(r.status, 2) << field;
        EXPECT_EQ(r.out, "") << field;
        EXPECT_EQ(r.err, "valvorix-calc: оцінку зупинила помилка обчислення: число вийшло за межі, які вміщує "
                         "обчислення (задано завелике чи замале значення)\n")
            << field;
    }
}

TEST(JudgeRun, UsageErrorsNameTheFieldOrOptionAndExit64)
{
    struct Case {
        std::vector<std::string> extra;
        const char *message;
    };
    const Case cases[] = {
        {{"N1=1632,5"}, "поле N1 має бути цілим числом не менше 2"},
        {{"D2="}, "поле D2 не задано: потрібен діаметр дроту вторинної або її виміряний опір R2"},
        {{"Interfaces=some"}, "поле Interfaces має бути числом"},
        {{"Ucl=-30"}, "невідоме поле \"Ucl\" для --judge"},
        {{"S1=0"}, "поле S1 має бути цілим числом від 1"},
        {{"Tpl2=51", "Layers2=4"}, "поле Layers2 не можна задавати разом із витками в шарі вторинної"},
        {{"--interfaces=2"}, "--judge: кількість меж задає поле Interfaces"},
        {{"--analysis"}, "--judge не поєднується з --analysis"},
        {{"--steel=copper"}, "--steel"},
        {{"--core=ei"}, "--core має бути sh або gp"},
        {{"--b-limit=5"}, "--b-limit має бути числом більше 0 і не більше 2 Тл (насичення сталей списку), а не \"5\""},
        {{"--steel=amorphous", "--b-limit=1,6"},
         "--b-limit має бути числом більше 0 і не більше 1,56 Тл (насичення "
         "вибраної сталі), а не \"1,6\""},
        {{"--summary", "--json"}, "--summary не поєднується з --json"},
        {{"CoreH"}, "очікується NAME=TEXT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun r = run(workedJudge(c.extra));
        EXPECT_EQ(r.status, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("valvorix-calc: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// --summary writes what the window shows, in its words: the same texts of present/, for the same
// entry and options; the published transformer's dissipation, layers and assumptions among them.
TEST(JudgeRun, TheSummaryIsTheWindowsLinesInItsWords)
{
    const std::vector<std::string> fields = {"Pout=40",   "Ea=500",    "Flow=14",  "Fhigh=65000", "Rn=4",
                                             "Kkd=90",    "M=1",       "Ri=12000", "UaMin=53",    "IaMax=223,5",
                                             "IaMin=0",   "IaNorm=50", "PaMax=35", "CoreA=4,4",   "CoreB=6,2",
                                             "CoreY=2,2", "CoreH=6,6", "N1=2320",  "D1=0,355",    "Tpl1=145",
                                             "N2=51",     "D2=1,06",   "S2=3",     "Layers2=4",   "Interfaces=8"};
    std::vector<std::string> args = {"--judge", "--summary", "--separator=,", "--steel=grain-oriented",
                                     "--b-limit=1,6"};
    args.insert(args.end(), fields.begin(), fields.end());
    const CliRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    judge::EntryTexts texts;
    for (const std::string &f : fields) {
        const std::size_t equals = f.find('=');
        texts[static_cast<std::size_t>(*judge::fieldByName(f.substr(0, equals)))] = f.substr(equals + 1);
    }
    winding::WindingOptions options;
    options.steel = winding::Steel::GrainOriented;
    options.bLimit = 1.6;
    const judge::Judgement j =
        judge::judgeTransformer(std::get<judge::Entry>(judge::readJudgeEntry(texts, CoreType::ShShaped, ',')), options);
    EXPECT_EQ(r.out, present::judgeSummary(j, ','));
    for (const char *line : {"\n  Робоча точка Q (500 В; 50 мА) розсіює 25 Вт при Pa max = 35 Вт — відповідає\n",
                             "\n  Шарів первинної в котушці: 16, по 145 вит. у шарі, як намотано\n",
                             "\n  Припущення: сталь холоднокатана текстурована — задана; межа B 1,6 Тл — задана;",
                             "\n  Дроти вторинної: 3 дроти не діляться порівну між паралельними секціями (їх 4)",
                             "\n  Потужність на Fнижн: 37,31 Вт (обмежує межа B 1,6 Тл); каскад дає 43,45 Вт\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nin\n" << r.out;
}

} // namespace
