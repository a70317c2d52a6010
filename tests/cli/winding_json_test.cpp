// "winding" of valvorix-calc --analysis and the winding model's options, run in-process.
#include "cli/cli_app.h"
#include "json_test_support.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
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

const std::vector<std::string> kWorked = {"Pout=40",  "Ea=400",    "Flow=60",   "Fhigh=20000", "Rn=90",
                                          "Kkd=85",   "M=2",       "Uc1=-30",   "PaMax=20",    "Ri=15000",
                                          "UaMin=80", "IaMax=170", "IaMin=12",  "IaNorm=60",   "CoreA=3",
                                          "CoreB=6",  "CoreY=1,5", "CoreH=4,5", "Iz=70"};

// Design A: pentodes, one per arm, 8 Ω on Ш25×50.
const std::vector<std::string> kDesignA = {"Pout=30",  "Ea=400",     "Flow=30",    "Fhigh=20000", "Rn=8",
                                           "Kkd=85",   "M=1",        "Uc1=-38",    "PaMax=30",    "Ri=22000",
                                           "UaMin=60", "IaMax=230",  "IaMin=20",   "IaNorm=50",   "CoreA=2,5",
                                           "CoreB=5",  "CoreY=1,25", "CoreH=3,75", "Iz=120"};

std::vector<std::string> with(const std::vector<std::string> &fields, std::initializer_list<const char *> options)
{
    std::vector<std::string> args = {"--separator=,", "--json", "--analysis"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), fields.begin(), fields.end());
    return args;
}

QJsonObject windingOf(const CliRun &r)
{
    const auto lines = splitLines(r.out);
    EXPECT_EQ(lines.size(), 1u) << r.out << r.err;
    const QJsonObject doc = parseObject(lines.at(0));
    EXPECT_TRUE(doc.contains("analysis"));
    return doc["winding"].toObject();
}

void expectNear(const QJsonValue &v, double expected, double tolerance, const char *what)
{
    ASSERT_TRUE(v.isDouble()) << what;
    EXPECT_NEAR(v.toDouble(), expected, tolerance) << what;
}

TEST(WindingJson, TheWorkedExampleInEveryObject)
{
    const CliRun r = run(with(kWorked, {}));
    EXPECT_EQ(r.status, 0) << r.err;
    const QJsonObject w = windingOf(r);
    EXPECT_EQ(str(w["kind"]), "Ш");
    EXPECT_EQ(w["grade"].toInt(), 2);
    const QJsonObject scheme = w["scheme"].toObject();
    EXPECT_EQ(scheme["n"].toInt(), 1);
    EXPECT_TRUE(scheme["auto"].toBool());
    EXPECT_TRUE(scheme["valid"].toBool());
    EXPECT_TRUE(scheme["reason"].isNull());
    EXPECT_EQ(scheme["order"].toArray(), (QJsonArray{"P", "S"}));
    EXPECT_TRUE(scheme["sections2"].isNull());
    const QJsonArray sections = scheme["sections"].toArray();
    ASSERT_EQ(sections.size(), 2);
    const QJsonObject p = sections[0].toObject(), s = sections[1].toObject();
    EXPECT_EQ(str(p["winding"]), "P");
    EXPECT_EQ(p["turns"].toInt(), 1633);
    EXPECT_TRUE(p["areaShare"].isNull());
    EXPECT_TRUE(p["commonEnd"].isNull());
    expectNear(p["wire"], 0.16, 1e-12, "wire (mm)");
    expectNear(p["build"], 2.3606e-3, 1e-9, "build (m)");
    expectNear(p["mlt"], 0.1937, 1e-4, "mlt (m)");
    EXPECT_EQ(p["turnsPerLayer"].toInt(), 185);
    EXPECT_EQ(p["layers"].toInt(), 9);
    EXPECT_FALSE(p["partialLayer"].toBool());
    EXPECT_FALSE(p["offTable"].toBool());
    EXPECT_EQ(str(s["commonEnd"]), "inner");
    expectNear(s["areaShare"], 1, 0, "areaShare");
    expectNear(s["wireOuter"], 0.459, 1e-12, "wireOuter");

    const QJsonArray candidates = w["candidates"].toArray();
    ASSERT_EQ(candidates.size(), 6);
    const double ls[] = {28.31, 8.12, 4.00, 2.66, 1.82, 1.40};
    for (int i = 0; i < 6; ++i) {
        const QJsonObject c = candidates[i].toObject();
        EXPECT_EQ(c["n"].toInt(), i + 1);
        EXPECT_EQ(str(c["buildVerdict"]), "fits");
        expectNear(c["LsPredicted"], ls[i] * 1e-3, 0.005e-3, "candidate Ls (H)");
    }
    expectNear(candidates[0].toObject()["C"], 483.4e-12, 0.05e-12, "C (F)");
    expectNear(w["windingWidth"], 0.04, 1e-12, "windingWidth");
    expectNear(w["available"], 0.014, 1e-12, "available");
    expectNear(w["buildRatio"], 0.4293, 1e-4, "buildRatio");
    EXPECT_EQ(str(w["buildVerdict"]), "fits");
    expectNear(w["peakVoltage"], 720, 0, "Upk");
    expectNear(w["testVoltage"], 2440, 0, "Utest");
    EXPECT_EQ(w["sheets"].toInt(), 3);
    expectNear(w["interfaceInsulation"], 0.15e-3, 1e-12, "δ");
    expectNear(w["outerWrap"], 0.3e-3, 1e-12, "wrap");
    expectNear(w["LsRequired"], 0.1143, 1e-12, "LsRequired");
    EXPECT_EQ(str(w["LsVerdict"]), "met");
    const QJsonObject c = w["capacitance"].toObject();
    expectNear(c["interwinding"], 185.1e-12, 0.05e-12, "interwinding");
    expectNear(c["external"], 0, 0, "external");
    expectNear(w["L1Predicted"], 14.185, 0.0005, "L1");
    expectNear(w["muEff"], 392.975, 0.0005, "μ");
    const QJsonObject primary = w["primary"].toObject();
    expectNear(primary["R20"], 271.2, 0.05, "R20");
    expectNear(primary["R"], 313.9, 0.05, "R");
    expectNear(primary["length"], 316.3, 0.05, "length (m)");
    const QJsonObject secondary = w["secondary"].toObject();
    EXPECT_EQ(secondary["turns"].toInt(), 243);
    expectNear(secondary["R"], 8.064, 0.0005, "R2");
    EXPECT_EQ(secondary["sections"].toArray().size(), 1);
    const QJsonObject copper = w["copper"].toObject();
    EXPECT_EQ(str(copper["class"]), "AB");
    expectNear(copper["temperature"], 60, 0, "temperature");
    expectNear(copper["total"], 11.29, 0.005, "heating");
    expectNear(copper["efficiencyPredicted"], 0.804, 0.0005, "η");
    expectNear(copper["efficiencyTyped"], 0.85, 1e-12, "typed η");
    const QJsonObject flux = w["flux"].toObject();
    EXPECT_EQ(str(flux["steel"]), "hot-rolled");
    expectNear(flux["Bpeak"], 0.621, 0.0005, "B");
    expectNear(flux["Blimit"], 0.8, 0, "Blimit");
    EXPECT_EQ(str(flux["fluxVerdict"]), "within-limit");
    expectNear(flux["mismatch"], 0.1, 0, "mismatch");
    const QJsonObject response = w["response"].toObject();
    expectNear(response["Ri"], 15000, 0, "Ri");
    const QJsonObject a = response["classA"].toObject(), b = response["classB"].toObject();
    expectNear(a["fL3"], 38.67, 0.005, "fL3");
    expectNear(a["fH3"], 71.4e3, 50, "fH3");
    EXPECT_TRUE(a["passband"].toBool());
    EXPECT_TRUE(a["peakHz"].isNull());
    expectNear(a["peakDb"], 0, 0, "peakDb");
    EXPECT_FALSE(a.contains("arm"));
    EXPECT_EQ(str(a["verdict"]), "met");
    EXPECT_EQ(str(b["arm"]), "A");
    expectNear(b["Ls"], 41.32e-3, 0.005e-3, "Ls_B");
    EXPECT_EQ(str(response["bandVerdict"]), "met");
    const QJsonObject advisor = w["advisor"].toObject();
    expectNear(advisor["margin"], 0.776, 0.0005, "margin");
    EXPECT_EQ(advisor["n"].toInt(), 1);
    EXPECT_EQ(str(advisor["limitedBy"]), "flux");
    EXPECT_EQ(str(advisor["group"]), "comfortable");
    EXPECT_FALSE(advisor["excluded"].toBool());
    EXPECT_TRUE(advisor["excludedReason"].isNull());
}

TEST(WindingJson, DesignAWithTheOptionsOfAnUltralinearStageOnColdRolledSteel)
{
    CliRun r = run(with(kDesignA, {}));
    QJsonObject w = windingOf(r);
    EXPECT_EQ(str(w["buildVerdict"]), "does-not-fit");
    EXPECT_EQ(str(w["flux"].toObject()["fluxVerdict"]), "above-limit");
    EXPECT_TRUE(w["advisor"].toObject()["excluded"].toBool());
    EXPECT_EQ(str(w["advisor"].toObject()["excludedReason"]), "flux");
    EXPECT_TRUE(w["advisor"].toObject()["group"].isNull());

    r = run(with(kDesignA, {"--grade=1", "--ri=2500", "--steel=cold-rolled-no"}));
    EXPECT_EQ(r.status, 0) << r.err;
    w = windingOf(r);
    EXPECT_EQ(w["grade"].toInt(), 1);
    EXPECT_EQ(w["scheme"].toObject()["n"].toInt(), 2);
    EXPECT_TRUE(w["scheme"].toObject()["auto"].toBool());
    EXPECT_EQ(str(w["buildVerdict"]), "tight");
    expectNear(w["buildRatio"], 0.957, 0.0005, "ratio");
    EXPECT_EQ(str(w["flux"].toObject()["steel"]), "cold-rolled-no");
    expectNear(w["flux"].toObject()["Blimit"], 1.0, 0, "Blimit");
    const QJsonObject response = w["response"].toObject();
    expectNear(response["Ri"], 2500, 0, "Ri");
    EXPECT_EQ(str(response["classB"].toObject()["arm"]), "B");
    expectNear(response["classB"].toObject()["fH3"], 15.7e3, 50, "fH3 B");
    EXPECT_EQ(str(response["classB"].toObject()["verdict"]), "high-edge-missed");
    EXPECT_EQ(str(response["bandVerdict"]), "high-edge-missed");
    EXPECT_EQ(str(w["advisor"].toObject()["group"]), "tight");

    r = run(with(kDesignA, {"--grade", "1", "--ri", "2500", "--steel", "cold-rolled-no", "--class=A"}));
    w = windingOf(r);
    EXPECT_EQ(str(w["copper"].toObject()["class"]), "A");
    EXPECT_TRUE(w["response"].toObject()["classB"].isNull());
    EXPECT_EQ(str(w["response"].toObject()["bandVerdict"]), "met");
}

TEST(WindingJson, OptionsAreEchoedAndNumbersReadWithTheSeparator)
{
    CliRun r = run(with(kWorked, {"--interfaces=2", "--b-limit=0,5", "--mu=500", "--mismatch=0,25",
                                  "--temperature=80,5", "--steel=amorphous", "--ri=7500,5"}));
    EXPECT_EQ(r.status, 0) << r.err;
    QJsonObject w = windingOf(r);
    EXPECT_EQ(w["scheme"].toObject()["n"].toInt(), 2);
    EXPECT_FALSE(w["scheme"].toObject()["auto"].toBool());
    expectNear(w["muEff"], 500, 0, "μ");
    const QJsonObject flux = w["flux"].toObject();
    EXPECT_EQ(str(flux["steel"]), "amorphous");
    expectNear(flux["stacking"], 0.84, 0, "stacking");
    expectNear(flux["Blimit"], 0.5, 0, "Blimit");
    EXPECT_EQ(str(flux["fluxVerdict"]), "above-limit");
    expectNear(flux["mismatch"], 0.25, 0, "mismatch");
    expectNear(w["copper"].toObject()["temperature"], 80.5, 0, "temperature");
    expectNear(w["response"].toObject()["Ri"], 7500.5, 0, "Ri");

    // With a decimal point as the separator, the comma is not a number.
    std::vector<std::string> args = with(kWorked, {"--mismatch=0.25"});
    args[0] = "--separator=.";
    args[args.size() - 3] = "CoreY=1.5";
    args[args.size() - 2] = "CoreH=4.5";
    r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    expectNear(windingOf(r)["flux"].toObject()["mismatch"], 0.25, 0, "mismatch");
    args[3] = "--mismatch=0,25";
    EXPECT_EQ(run(args).status, kUsageStatus);
}

TEST(WindingJson, AnInvalidSchemeIsAResultWithItsFiguresNull)
{
    const CliRun r = run(with(kWorked, {"--interfaces=4000"}));
    EXPECT_EQ(r.status, 0) << r.err;
    const QJsonObject w = windingOf(r);
    const QJsonObject scheme = w["scheme"].toObject();
    EXPECT_FALSE(scheme["valid"].toBool());
    EXPECT_EQ(str(scheme["reason"]), "n-too-large");
    EXPECT_EQ(scheme["n"].toInt(), 4000);
    for (const char *key : {"order", "sections", "sections2"})
        EXPECT_TRUE(scheme[key].isNull()) << key;
    for (const char *key : {"build", "buildRatio", "LsPredicted", "LsVerdict", "capacitance", "primary", "secondary",
                            "copper", "response"})
        EXPECT_TRUE(w[key].isNull()) << key;
    EXPECT_EQ(str(w["buildVerdict"]), "does-not-fit");
    EXPECT_EQ(w["sheets"].toInt(), 3);
    EXPECT_TRUE(w["flux"].isObject());
    EXPECT_TRUE(w["L1Predicted"].isDouble());
    EXPECT_EQ(w["candidates"].toArray().size(), 6);
    EXPECT_TRUE(w["advisor"].isObject());
}

TEST(WindingJson, NullWhenTheChainStoppedAndAbsentWithoutAnalysis)
{
    std::vector<std::string> small = kWorked;
    small[14] = "CoreA=1";
    CliRun r = run(with(small, {}));
    EXPECT_EQ(r.status, 1);
    QJsonObject doc = parseObject(splitLines(r.out).at(0));
    ASSERT_TRUE(doc.contains("winding"));
    EXPECT_TRUE(doc["winding"].isNull());

    std::vector<std::string> args = kWorked;
    args.insert(args.begin(), "--json");
    r = run(args);
    doc = parseObject(splitLines(r.out).at(0));
    EXPECT_FALSE(doc.contains("winding"));
}

TEST(WindingJson, BadOptionValuesAreUsageErrorsNamingTheOption)
{
    struct Case {
        const char *option;
        const char *message;
    };
    const Case cases[] = {
        {"--grade=3", "--grade має бути 1 або 2, а не \"3\""},
        {"--grade=", "--grade має бути 1 або 2, а не \"\""},
        {"--interfaces=0", "--interfaces має бути цілим числом від 1, а не \"0\""},
        {"--interfaces=1,5", "--interfaces має бути цілим числом від 1"},
        {"--interfaces=x", "--interfaces має бути цілим числом від 1"},
        {"--steel=stainless", "--steel має бути hot-rolled, cold-rolled-no, grain-oriented або amorphous"},
        {"--b-limit=0", "--b-limit має бути числом більше 0"},
        {"--ri=-1", "--ri має бути числом від 0"},
        {"--ri=1e999", "--ri має бути числом від 0"},
        {"--class=B", "--class має бути A або AB, а не \"B\""},
        {"--temperature=-235", "--temperature має бути числом більше -234,45"},
        {"--mu=0", "--mu має бути числом більше 0"},
        {"--mismatch=1,01", "--mismatch має бути числом від 0 до 1"},
        {"--mismatch=-0,1", "--mismatch має бути числом від 0 до 1"},
    };
    for (const Case &c : cases) {
        const CliRun r = run(with(kWorked, {c.option}));
        EXPECT_EQ(r.status, kUsageStatus) << c.option;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.option << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.option;
    }
    // The limits themselves are allowed.
    for (const char *option : {"--ri=0", "--mismatch=0", "--mismatch=1", "--temperature=-234", "--interfaces=1"})
        EXPECT_EQ(run(with(kWorked, {option})).status, 0) << option;

    // A missing value.
    std::vector<std::string> args = {"--json", "--analysis", "--grade"};
    CliRun r = run(args);
    EXPECT_EQ(r.status, kUsageStatus);
    EXPECT_NE(r.err.find("--grade"), std::string::npos) << r.err;

    // Without --analysis.
    args = kWorked;
    args.insert(args.begin(), {"--json", "--steel=amorphous"});
    r = run(args);
    EXPECT_EQ(r.status, kUsageStatus);
    EXPECT_NE(r.err.find("--steel потребує --analysis"), std::string::npos) << r.err;
}

// The worked example's stage with an 8 Ω load: n1 1633 on Ш, n2 73.
std::vector<std::string> workedAtEightOhms()
{
    std::vector<std::string> fields = kWorked;
    fields[4] = "Rn=8";
    return fields;
}

void expectPlace(const QJsonObject &o, int coil, int section, int layer, int layerTurn, bool mid, const char *what)
{
    EXPECT_EQ(o["coil"].toInt(), coil) << what;
    EXPECT_EQ(o["section"].toInt(), section) << what;
    EXPECT_EQ(o["layer"].toInt(), layer) << what;
    EXPECT_EQ(o["layerTurn"].toInt(), layerTurn) << what;
    EXPECT_EQ(o["midLayer"].toBool(), mid) << what;
}

// The screen taps at 0,43 and the loudspeaker taps 4, 8 and 16 Ω of the worked stage at 8 Ω: each
// tap's turns and place, and its Raa against the method's turns ratio.
TEST(WindingJson, TheTapsOfTheWorkedStageAtEightOhms)
{
    CliRun r = run(with(workedAtEightOhms(), {"--ul=0,43", "--taps=4,8,16"}));
    ASSERT_EQ(r.status, 0) << r.err;
    QJsonObject w = windingOf(r);
    const int n1 = w["primary"].toObject()["turns"].toInt();
    const int n2 = w["secondary"].toObject()["turns"].toInt();
    ASSERT_EQ(n1, 1633);
    ASSERT_EQ(n2, 73);

    // 0,43 of the mean half 816,5 is 351 turns from the centre tap, which comes out after turn 816.
    const QJsonArray ul = w["ulTaps"].toArray();
    ASSERT_EQ(ul.size(), 2);
    const QJsonObject a = ul[0].toObject(), b = ul[1].toObject();
    EXPECT_EQ(str(a["half"]), "A");
    EXPECT_EQ(a["halfTurns"].toInt(), 816);
    EXPECT_EQ(b["halfTurns"].toInt(), 817);
    for (const QJsonObject &half : {a, b})
        EXPECT_EQ(half["fromCentre"].toInt(), 351);
    EXPECT_EQ(a["turn"].toInt(), 816 - 351);
    EXPECT_EQ(b["turn"].toInt(), 816 + 351);
    expectNear(a["fraction"], 351.0 / 816, 1e-15, "fraction A");
    expectNear(b["fraction"], 351.0 / 817, 1e-15, "fraction B");
    expectPlace(a, 1, 1, 3, 95, true, "tap A"); // 185 turns a layer: 465 = 2·185 + 95
    expectPlace(b, 1, 1, 7, 57, true, "tap B");
    const QJsonObject endA = a["nearestEnd"].toObject();
    EXPECT_EQ(endA["turn"].toInt(), 555);
    EXPECT_EQ(endA["fromCentre"].toInt(), 261);
    expectPlace(endA, 1, 1, 3, 185, false, "end A");
    EXPECT_EQ(b["nearestEnd"].toObject()["turn"].toInt(), 1110);

    // Each tap n2·√(R/Rn) turns; its Raa (n1/turns)²·R with its own loudspeaker; the Rn tap's is
    // the method's (n1/n2)²·Rn.
    const QJsonArray taps = w["taps"].toArray();
    ASSERT_EQ(taps.size(), 3);
    struct Expected {
        double rn;
        int turns, layer, layerTurn;
        bool mid;
    };
    const Expected expected[] = {{4, 52, 2, 12, true}, {8, 73, 2, 33, true}, {16, 103, 3, 23, false}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject t = taps[i].toObject();
        const Expected &e = expected[i];
        expectNear(t["Rn"], e.rn, 0, "Rn");
        EXPECT_EQ(t["turns"].toInt(), std::lround(n2 * std::sqrt(e.rn / 8))) << e.rn;
        EXPECT_EQ(t["turns"].toInt(), e.turns);
        const double raa = std::pow(double(n1) / e.turns, 2) * e.rn;
        expectNear(t["Raa"], raa, raa * 1e-12, "Raa");
        EXPECT_EQ(t["design"].toBool(), e.rn == 8);
        const QJsonArray outlets = t["outlets"].toArray();
        ASSERT_EQ(outlets.size(), 1); // one secondary section at n = 1
        const QJsonObject o = outlets[0].toObject();
        expectPlace(o, 1, 2, e.layer, e.layerTurn, e.mid, "outlet");
        expectNear(o["wire"], 0.8, 0, "wire");
    }
    expectNear(taps[1].toObject()["Raa"], std::pow(1633.0 / 73, 2) * 8, 1e-9, "Raa of the Rn tap");
    // The section is wound to the largest tap.
    EXPECT_EQ(w["scheme"].toObject()["sections"].toArray()[1].toObject()["turns"].toInt(), 103);

    // Without the options both are null; with a decimal point and a list split at ';' the same taps.
    r = run(with(workedAtEightOhms(), {}));
    w = windingOf(r);
    EXPECT_TRUE(w.contains("ulTaps"));
    EXPECT_TRUE(w["ulTaps"].isNull());
    EXPECT_TRUE(w["taps"].isNull());
    std::vector<std::string> args = with(workedAtEightOhms(), {"--ul=0.43", "--taps= 16; 4 ;8"});
    args[0] = "--separator=.";
    args[args.size() - 3] = "CoreY=1.5";
    args[args.size() - 2] = "CoreH=4.5";
    r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    w = windingOf(r);
    EXPECT_EQ(w["ulTaps"].toArray()[0].toObject()["turn"].toInt(), 465);
    EXPECT_EQ(w["taps"].toArray()[0].toObject()["turns"].toInt(), 52) << "in ascending impedance";
}

// Every refused taps option: exit 64, one Ukrainian line naming the option, nothing on stdout.
TEST(WindingJson, BadTapsAreUsageErrorsNamingTheOption)
{
    struct Case {
        const char *option;
        const char *message;
    };
    const Case cases[] = {
        {"--ul=0", "--ul має бути числом більше 0 і менше 1, а не \"0\""},
        {"--ul=1", "--ul має бути числом більше 0 і менше 1, а не \"1\""},
        {"--ul=1,2", "--ul має бути числом більше 0 і менше 1, а не \"1,2\""},
        {"--ul=-0,4", "--ul має бути числом більше 0 і менше 1"},
        {"--ul=43%", "--ul має бути числом більше 0 і менше 1"},
        {"--taps=", "--taps має бути списком від одного до трьох опорів гучномовців, а не \"\""},
        {"--taps=4,8,16,32", "--taps має містити не більше трьох опорів, а не \"4,8,16,32\""},
        {"--taps=0,8", "--taps має містити лише додатні опори (Ом), а не \"0,8\""},
        {"--taps=-4,8", "--taps має містити лише додатні опори (Ом)"},
        {"--taps=4,,8", "--taps має містити лише додатні опори (Ом)"},
        {"--taps=4;8x", "--taps має містити лише додатні опори (Ом)"},
        {"--taps=8,16,8", "--taps має містити різні опори, а не \"8,16,8\""},
        {"--taps=4,16", "--taps має містити опір навантаження проекту Rн = 8 Ом, а не \"4,16\""},
        {"--taps=3,2", "--taps має містити опір навантаження проекту Rн = 8 Ом"}, // split at the comma
        {"--taps=1e-9,8", "--taps має містити опори, що дають від 1 до 10⁹ витків (n2·√(R/Rн)), а не \"1e-9,8\""},
        {"--taps=8;1e16", "--taps має містити опори, що дають від 1 до 10⁹ витків"},
    };
    for (const Case &c : cases) {
        const CliRun r = run(with(workedAtEightOhms(), {c.option}));
        EXPECT_EQ(r.status, kUsageStatus) << c.option;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.option << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << c.option;
    }
    // The worked example itself has Rн 90 Ω: 4, 8 and 16 Ω are not its taps.
    CliRun r = run(with(kWorked, {"--taps=4,8,16"}));
    EXPECT_EQ(r.status, kUsageStatus);
    EXPECT_NE(r.err.find("Rн = 90 Ом"), std::string::npos) << r.err;
    // Near the limits, and a one-tap list of Rn alone.
    for (const char *option : {"--ul=0,001", "--ul=0,999", "--taps=8", "--taps=3,2;8"})
        EXPECT_EQ(run(with(workedAtEightOhms(), {option})).status, 0) << option;

    // Without --analysis, and with --judge, whose taps are its own fields.
    std::vector<std::string> args = workedAtEightOhms();
    args.insert(args.begin(), {"--json", "--taps=4,8"});
    r = run(args);
    EXPECT_EQ(r.status, kUsageStatus);
    EXPECT_NE(r.err.find("--taps потребує --analysis"), std::string::npos) << r.err;
    for (const char *option : {"--ul=0,4", "--taps=4,8"}) {
        r = run({"--judge", option, "Pout=40"});
        EXPECT_EQ(r.status, kUsageStatus) << option;
        EXPECT_NE(r.err.find(std::string("--judge не поєднується з ") + std::string(option).substr(0, 4)),
                  std::string::npos)
            << r.err;
    }
}

} // namespace
