// valvorix-calc --cores: the catalogue cores that fit a stage, each one checked by a normal run.
#include "cli/cli_app.h"
#include "json_test_support.h"
#include "tests/support/worked_case.h"

#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>

#include <sstream>

namespace {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

CliRun calc(std::vector<std::string> args)
{
    std::istringstream in;
    std::ostringstream out, err;
    CliRun run;
    run.status = runCli(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::vector<std::string> withArgs(std::vector<std::string> head, const std::vector<std::string> &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A number of the JSON as the command line takes it back (the shortest text of the double).
std::string numberText(const QJsonValue &value)
{
    return QString::number(value.toDouble(), 'g', 17).toStdString();
}

// The worked case's stage and Iz as NAME=TEXT, without the core.
std::vector<std::string> workedFields()
{
    std::vector<std::string> fields;
    for (const worked::Field &field : worked::kStage)
        fields.push_back(std::string(field.name) + "=" + std::string(field.text));
    fields.push_back("Iz=" + std::string(worked::text("Iz")));
    return fields;
}

struct Stage {
    const char *what;
    std::vector<std::string> fields; // the stage, Iz and perhaps the efficiency; no core
    const char *lightest;            // the first core offered
};

// Stages of different size: the worked case; a 10 W single-ended-per-arm stage into 8 Ω;
// a 5 W stage into 4 Ω with a high internal resistance.
const Stage kStages[] = {
    {"worked case", workedFields(), "Ш30×60"},
    {"ten watts",
     {"Pout=10", "Ea=300", "Flow=40", "Fhigh=16000", "Rn=8", "Kkd=80", "M=1", "Uc1=-12", "PaMax=12", "Ri=20000",
      "UaMin=50", "IaMax=100", "IaMin=10", "IaNorm=40", "Iz=60"},
     "Ш19×19"},
    {"five watts",
     {"Pout=5", "Ea=250", "Flow=50", "Fhigh=15000", "Rn=4", "Kkd=80", "M=1", "Uc1=-8", "PaMax=9", "Ri=40000",
      "UaMin=40", "IaMax=60", "IaMin=5", "IaNorm=30", "Iz=35"},
     "Ш13,3×26"},
};

TEST(CoresCommand, EveryListedCoreGivesACalculatedTransformerInANormalRun)
{
    for (const Stage &stage : kStages) {
        SCOPED_TRACE(stage.what);
        const CliRun listed = calc(withArgs({"--separator=.", "--cores"}, stage.fields));
        ASSERT_EQ(listed.status, 0) << listed.err;
        EXPECT_TRUE(listed.err.empty()) << listed.err;
        const std::vector<std::string> lines = splitLines(listed.out);
        ASSERT_EQ(lines.size(), 1u);
        const QJsonObject object = parseObject(lines[0]);
        ASSERT_EQ(object.keys(), QStringList{"cores"});
        const QJsonArray cores = object["cores"].toArray();
        ASSERT_FALSE(cores.isEmpty());
        EXPECT_EQ(str(cores[0].toObject()["name"]), stage.lightest);
        double previousMass = 0;
        for (const QJsonValue &entry : cores) {
            const QJsonObject core = entry.toObject();
            SCOPED_TRACE(str(core["name"]));
            EXPECT_EQ(core.keys().size(), 12);
            EXPECT_EQ(str(core["kind"]), "sh");
            EXPECT_GE(core["mass"].toDouble(), previousMass); // lightest first
            previousMass = core["mass"].toDouble();
            EXPECT_DOUBLE_EQ(core["area"].toDouble(), core["a"].toDouble() * core["b"].toDouble());
            EXPECT_LE(core["fill"].toDouble(), 0.4);
            EXPECT_LE(core["Bpeak"].toDouble(), 1.2);

            const CliRun normal = calc(
                withArgs({"--separator=.", "--json"},
                         withArgs(stage.fields, {"CoreA=" + numberText(core["a"]), "CoreB=" + numberText(core["b"]),
                                                 "CoreY=" + numberText(core["y"]), "CoreH=" + numberText(core["h"])})));
            ASSERT_EQ(normal.status, 0) << normal.out;
            const QJsonObject transformer = parseObject(splitLines(normal.out).at(0))["transformer"].toObject();
            EXPECT_EQ(str(transformer["outcome"]), "done");
            EXPECT_EQ(str(transformer["n1"]), std::to_string(core["n1"].toInteger()));
            EXPECT_EQ(std::stod(str(transformer["d1"])), core["d1"].toDouble());
        }
    }
}

// The figures are written as --analysis writes them, with at most ten significant digits
// (computed fills and fluxes otherwise come out with seventeen).
TEST(CoresCommand, FiguresHaveTenSignificantDigits)
{
    for (const Stage &stage : kStages) {
        SCOPED_TRACE(stage.what);
        const CliRun listed = calc(withArgs({"--separator=.", "--cores"}, stage.fields));
        ASSERT_EQ(listed.status, 0) << listed.err;
        const QJsonArray cores = parseObject(splitLines(listed.out).at(0))["cores"].toArray();
        ASSERT_FALSE(cores.isEmpty());
        std::size_t numbers = 0;
        for (std::size_t i = 0; i < listed.out.size();) {
            const char c = listed.out[i];
            const bool starts = (c >= '0' && c <= '9') && (i == 0 || listed.out[i - 1] == ' ');
            if (!starts) {
                ++i;
                continue;
            }
            std::size_t end = i;
            int digits = 0;
            bool leading = true;
            while (end < listed.out.size() && listed.out[end] != ',' && listed.out[end] != '}' &&
                   listed.out[end] != 'e') {
                const char d = listed.out[end++];
                if (d >= '1' && d <= '9')
                    leading = false;
                if (d >= '0' && d <= '9' && !leading)
                    ++digits;
            }
            EXPECT_LE(digits, 10) << listed.out.substr(i, end - i);
            ++numbers;
            i = end;
        }
        EXPECT_GE(numbers, cores.size() * 9u); // the scan saw the figures of every core
    }
}

TEST(CoresCommand, NothingFitsIsExitOneWithAnEmptyListAndWhatLimits)
{
    // The worked stage at 10 Hz: the three plates big enough in section cannot hold the winding.
    std::vector<std::string> fields = kStages[0].fields;
    fields[2] = "Flow=10";
    const CliRun run = calc(withArgs({"--separator=.", "--cores"}, fields));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"cores\": []}\n");
    EXPECT_EQ(run.err, "valvorix-calc: Жодне осердя каталогу не підходить. Обмежує: замалий переріз a·b "
                       "(потрібно більше 85 % необхідного) — 67; обмотка не вміщується у вікно "
                       "(заповнення понад 0,4) — 3.\n");
}

TEST(CoresCommand, TheShapeIsTheCoreOption)
{
    const CliRun run = calc(withArgs({"--separator=.", "--core=gp", "--cores"}, kStages[0].fields));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"cores\": []}\n");
    EXPECT_EQ(run.err, "valvorix-calc: У каталозі немає осердь цього типу.\n");
}

TEST(CoresCommand, AStageThatDoesNotPassListsNothing)
{
    const CliRun run = calc({"--separator=.", "--cores", "Pout=40"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"cores\": []}\n");
    EXPECT_EQ(run.err.rfind("valvorix-calc: каскад не пройшов перевірку: ", 0), 0u) << run.err;
}

TEST(CoresCommand, TheEfficiencyGivenOrCopiedByTheCheck)
{
    // At 70 % the allowed primary resistance leaves too thin a wire on every plate large enough.
    const CliRun given = calc(withArgs({"--separator=.", "--cores", "Efficiency=70"}, kStages[0].fields));
    EXPECT_EQ(given.status, 1);
    EXPECT_NE(given.err.find("затонкий провід первинної обмотки — 3"), std::string::npos) << given.err;
    // Kkd=70 on the first window is what the transformer window's field gets.
    std::vector<std::string> fields = kStages[0].fields;
    fields[5] = "Kkd=70";
    const CliRun copied = calc(withArgs({"--separator=.", "--cores"}, fields));
    EXPECT_EQ(copied.err, given.err);
}

TEST(CoresCommand, RefusesCoreFieldsAndBatch)
{
    struct Case {
        std::vector<std::string> args;
        const char *message;
    };
    const Case cases[] = {
        {{"--cores", "CoreA=3"}, "valvorix-calc: --cores підбирає осердя сам: поле CoreA не потрібне\n"},
        {{"--cores", "CoreH=3"}, "valvorix-calc: --cores підбирає осердя сам: поле CoreH не потрібне\n"},
        {{"--cores", "--batch", "-"}, "valvorix-calc: --cores не поєднується з --batch\n"},
        {{"--cores", "--sheet=a.pdf"}, "valvorix-calc: --cores не поєднується з --analysis, --sheet і --plot\n"},
        {{"--json", "--analysis", "--cores"}, "valvorix-calc: --cores не поєднується з --analysis, --sheet і --plot\n"},
    };
    for (const Case &c : cases) {
        const CliRun run = calc(c.args);
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.err, c.message);
        EXPECT_TRUE(run.out.empty());
    }
}

// The built command in a locale with a decimal comma: the fields are read with the comma, the JSON
// numbers keep their point.
TEST(CoresCommand, TheBuiltCommandInACommaLocale)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "uk_UA.UTF-8");
    process.setProcessEnvironment(env);
    QStringList args{"--cores"};
    for (const std::string &field : kStages[0].fields)
        args << QString::fromStdString(field);
    args << "Efficiency=85,0";
    process.start(QStringLiteral(VALVORIX_CALC_PATH), args);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonArray cores = parseObject(process.readAllStandardOutput().trimmed().toStdString())["cores"].toArray();
    ASSERT_EQ(cores.size(), 3);
    EXPECT_EQ(str(cores[0].toObject()["name"]), "Ш30×60");
    EXPECT_EQ(cores[0].toObject()["y"].toDouble(), 1.5);
}

} // namespace
