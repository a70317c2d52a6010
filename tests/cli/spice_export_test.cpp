// valvorix-calc --spice=FILE.cir with --analysis, --tube and --judge: the file it writes runs in the
// installed ngspice and gives the corners the program's own JSON predicts; every usage error is
// refused naming the option, and a file that cannot be written is named with its reason.
#include "json_test_support.h"

#include "calc/spice/portable_syntax.h"
#include "cli/analysis_files.h"
#include "cli/cli_app.h"
#include "tests/spice/ngspice_run.h"
#include "tests/support/worked_case.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

CalcRun calc(const std::vector<std::string> &args)
{
    std::istringstream in;
    std::ostringstream out, err;
    CalcRun run;
    run.status = runCli(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The worked design's fields with a decimal comma, after `head` and before `tail`.
std::vector<std::string> worked(std::vector<std::string> head, const std::vector<std::string> &tail = {})
{
    head.push_back("--separator=,");
    for (const auto &[name, text] : worked::designTexts(','))
        head.push_back(name + "=" + text);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The worked example's own transformer as the judge takes it, measured with an LCR meter.
std::vector<std::string> judged(std::vector<std::string> head)
{
    for (const char *field :
         {"--judge",   "--separator=,", "Pout=40",   "Ea=400",   "Flow=60",   "Fhigh=20000",  "Rn=90",   "M=2",
          "Ri=15000",  "UaMin=80",      "IaMax=170", "IaMin=12", "IaNorm=60", "CoreA=3",      "CoreB=6", "CoreY=1,5",
          "CoreH=4,5", "N1=1633",       "D1=0,153",  "N2=243",   "D2=0,396",  "Interfaces=1", "L1=18",   "Ls=0,035"})
        head.emplace_back(field);
    return head;
}

std::vector<std::string> last(std::vector<std::string> args, const std::string &arg)
{
    args.push_back(arg);
    return args;
}

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SpiceExport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)).toStdString(); }
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    QTemporaryDir m_dir;
};

// One curve's corners and loss as ngspice measured them ("a" or "b") against the JSON's curve.
void expectCurve(const spicetest::NgspiceRun &run, const std::string &curve, const QJsonObject &model)
{
    SCOPED_TRACE("curve " + curve);
    for (const auto &[measure, key] : {std::pair{"fl3_", "fL3"}, {"fh3_", "fH3"}, {"fl1_", "fL1"}, {"fh1_", "fH1"}}) {
        const std::optional<double> simulated = run.value(measure + curve);
        ASSERT_TRUE(simulated) << measure << curve << " not printed:\n" << run.output;
        EXPECT_NEAR(*simulated / model[key].toDouble(), 1, 0.02) << key;
    }
    const std::optional<double> loss = run.value("loss_" + curve);
    ASSERT_TRUE(loss);
    EXPECT_NEAR(*loss / model["insertionLossDb"].toDouble(), 1, 0.02);
}

// Runs the written netlist; it keeps to the portable subset and ngspice takes it without a word.
spicetest::NgspiceRun runWritten(const std::string &file)
{
    const std::string netlist = readAll(file);
    EXPECT_FALSE(netlist.empty()) << file;
    EXPECT_TRUE(spice::portabilityProblems(netlist).empty()) << spice::portabilityProblems(netlist).front().problem;
    spicetest::NgspiceRun run = spicetest::runNgspice(netlist);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.complaints.empty()) << run.complaints.front();
    return run;
}

// The analysis design's transformer, with the model's options as given: ngspice finds the corners
// and the passband loss of the JSON's own response, class A and (in AB) the class-B limit.
TEST_F(SpiceExport, TheAnalysisTransformerGivesTheModelsCornersInNgspice)
{
    const struct {
        const char *name;
        std::vector<std::string> options;
        bool classB;
    } cases[] = {
        {"defaults, class AB", {}, true},
        {"class A, n = 2, Ri 2500 Ω", {"--class=A", "--interfaces=2", "--ri=2500"}, false},
        {"grade 1, 40 °C, grain-oriented steel", {"--grade=1", "--temperature=40", "--steel=grain-oriented"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> head = {"--json", "--analysis", "--spice=" + path("ot.cir")};
        head.insert(head.end(), c.options.begin(), c.options.end());
        const CalcRun run = calc(worked(head));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const QJsonObject response = parseObject(run.out)["winding"].toObject()["response"].toObject();
        const spicetest::NgspiceRun ngspice = runWritten(path("ot.cir"));
        expectCurve(ngspice, "a", response["classA"].toObject());
        if (c.classB)
            expectCurve(ngspice, "b", response["classB"].toObject());
        else
            EXPECT_FALSE(ngspice.value("fl3_b")) << "class A has no class-B bench";
    }
}

// The judged transformer with what was measured on it: the judge's own response, and the measured
// L1 and Ls named at the top.
TEST_F(SpiceExport, TheJudgedTransformerKeepsItsMeasuredValues)
{
    const CalcRun run = calc(judged({"--spice=" + path("judged.cir")}));
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject j = parseObject(run.out)["judge"].toObject();
    EXPECT_TRUE(j["L1"].toObject()["measured"].toBool());
    const std::string netlist = readAll(path("judged.cir"));
    EXPECT_NE(netlist.find("Виміряно: L1 18 Гн, Ls 35 мГн."), std::string::npos) << netlist.substr(0, 2000);
    const spicetest::NgspiceRun ngspice = runWritten(path("judged.cir"));
    expectCurve(ngspice, "a", j["response"].toObject()["classA"].toObject());
    expectCurve(ngspice, "b", j["response"].toObject()["classB"].toObject());
    // The summary and the file together.
    const CalcRun summary = calc(judged({"--summary", "--spice=" + path("summary.cir")}));
    EXPECT_EQ(summary.status, 0) << summary.err;
    EXPECT_EQ(readAll(path("summary.cir")), netlist);
}

// The whole stage of --tube around the design's transformer: the tubes per arm, the connection and
// the bias asked for, and a clean transient run whose Fourier power lies below the program's
// (which assumes an ideal transformer) by no more than the copper can take.
TEST_F(SpiceExport, TheStageOfTubeRunsWithItsTubesAndBias)
{
    const struct {
        const char *name;
        std::vector<std::string> options;
        std::vector<std::string> lines; // element lines the netlist must hold, by their start
    } cases[] = {
        {"EL34 × 2, pentode, fixed bias", {"--tube=EL34", "--raa=4051"}, {"XA1 ", "XA2 ", "XB2 ", "VBIAS "}},
        {"EL34 × 2, cathode bias 250 Ω",
         {"--tube=EL34", "--raa=4051", "--bias=cathode", "--rk=250"},
         {"XA2 ", "RKA1 ", "RKB2 ", ".ic "}},
        // The design's own scheme is P–S (n = 1): its two anode leads' leakage coupled by +1, on which a
        // cut-off tube's anode would hang without the anode capacitors.
        {"EL34 × 2, ultralinear 43 %", {"--tube=EL34", "--raa=4051", "--connection=ul=0,43"}, {"XA1 ", "CPA ", "CPB "}},
        {"EL34 × 2, ultralinear 43 %, the transformer at n = 2",
         {"--tube=EL34", "--raa=4051", "--connection=ul=0,43", "--analysis", "--interfaces=2"},
         {"XA1 ", "XOT "}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> head = {"--json", "--spice=" + path("stage.cir")};
        head.insert(head.end(), c.options.begin(), c.options.end());
        const CalcRun run = calc(worked(head));
        ASSERT_EQ(run.status, 0) << run.err;
        const QJsonObject simulation = parseObject(run.out)["tube"].toObject()["simulation"].toObject();
        const std::string netlist = readAll(path("stage.cir"));
        for (const std::string &line : c.lines)
            EXPECT_NE(netlist.find("\n" + line), std::string::npos) << line;
        if (std::string(c.name).find("ultralinear") != std::string::npos) {
            EXPECT_NE(netlist.find(" ul_a ul_b"), std::string::npos) << "the screens on the transformer's taps";
        }
        const spicetest::NgspiceRun ngspice = runWritten(path("stage.cir"));
        ASSERT_TRUE(ngspice.fourier) << ngspice.output;
        ASSERT_GE(ngspice.fourier->magnitude.size(), 2u);
        const double v1 = ngspice.fourier->magnitude[1];
        const double p = v1 * v1 / (2 * 90); // the design's Rn
        const double program = simulation["P"].toDouble();
        EXPECT_LT(p, program);
        EXPECT_GT(p, 0.6 * program);
        EXPECT_TRUE(ngspice.value("gain")) << ngspice.output;
    }
}

// Every usage error is refused with exit 64, naming the option, and writes nothing.
TEST_F(SpiceExport, UsageErrorsNameTheOption)
{
    const struct {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {worked({"--analysis", "--spice="}), "valvorix-calc: --spice потребує імені файла\n"},
        {last(worked({"--analysis"}), "--spice"), "valvorix-calc: параметр --spice потребує значення\n"},
        {worked({"--spice=x.cir"}), "valvorix-calc: --spice потребує --analysis, --tube або --judge\n"},
        {worked({"--analysis", "--spice=x.txt"}),
         "valvorix-calc: --spice записує лише список з'єднань SPICE: ім'я файла має закінчуватися на .cir, а не "
         "\"x.txt\"\n"},
        {{"--batch", "-", "--spice=x.cir"}, "valvorix-calc: --spice не поєднується з --batch\n"},
        {{"--cores", "--spice=x.cir", "Pout=40"}, "valvorix-calc: --spice не поєднується з --cores\n"},
        {{"--fit-tube=x.csv", "--form=pentode", "--spice=x.cir"},
         "valvorix-calc: --spice не поєднується з --fit-tube\n"},
        {judged({"--spice="}), "valvorix-calc: --spice потребує імені файла\n"},
        {last(judged({}), "--spice"), "valvorix-calc: параметр --spice потребує значення\n"},
        {judged({"--spice=x.pdf"}),
         "valvorix-calc: --spice записує лише список з'єднань SPICE: ім'я файла має закінчуватися на .cir, а не "
         "\"x.pdf\"\n"},
    };
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const CalcRun run = calc(c.args);
        EXPECT_EQ(run.status, kUsageStatus);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    QDir::setCurrent(here);
}

// A file that cannot be written, in every mode: exit 73, the file named with its reason.
TEST_F(SpiceExport, AFileThatCannotBeWrittenIsNamedWithItsReason)
{
    const std::string missing = path("no such folder/x.cir");
    const std::string reason = "«" + missing + "»: теки «" + path("no such folder") + "» немає";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("folder.cir"))));
    const struct {
        const char *name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"--analysis", worked({"--analysis", "--spice=" + missing}), reason},
        {"--tube", worked({"--tube=EL34", "--raa=4051", "--spice=" + missing}), reason},
        {"--judge", judged({"--spice=" + missing}), reason},
        {"a folder", worked({"--analysis", "--spice=" + path("folder.cir")}),
         "«" + path("folder.cir") + "»: це тека, а не файл"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = calc(c.args);
        EXPECT_EQ(run.status, kCannotWriteStatus);
        EXPECT_EQ(run.err,
                  "valvorix-calc: Не вдалося записати файл " + c.message + "; список з'єднань SPICE не записано\n");
        EXPECT_FALSE(run.out.empty()) << "the summary is printed all the same";
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
}

// Nothing to export: a design whose transformer is not calculated, a tube without a model.
TEST_F(SpiceExport, NothingToExportIsSaidAndWritesNothing)
{
    const CalcRun failed = calc(worked({"--analysis", "--spice=" + path("x.cir")}, {"IaMax=1"}));
    EXPECT_EQ(failed.status, kCannotWriteStatus);
    EXPECT_NE(failed.err.find("; список з'єднань SPICE не записано\n"), std::string::npos) << failed.err;
    const CalcRun noModel = calc(worked({"--tube=807", "--raa=4051", "--spice=" + path("x.cir")}));
    EXPECT_EQ(noModel.status, kCannotWriteStatus);
    EXPECT_NE(noModel.err.find("valvorix-calc: для цієї лампи немає моделі; список з'єднань SPICE не записано\n"),
              std::string::npos)
        << noModel.err;
    // Measured figures that give no passive network: the leakage above L1.
    const CalcRun noNetwork = calc(last(last(judged({"--spice=" + path("x.cir")}), "L1=0,01"), "Ls=0,5"));
    EXPECT_EQ(noNetwork.status, kCannotWriteStatus);
    EXPECT_EQ(noNetwork.err.rfind("valvorix-calc: з цих величин не скласти пасивне коло", 0), 0u) << noNetwork.err;
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
}

// The netlist asked for under a name in a shared folder where another user planted a link to the
// user's own file: refused with the saving's reason, the file neither created nor replaced; the
// user's own link there is followed.
TEST_F(SpiceExport, AnotherUsersLinkInASharedFolderIsRefused)
{
    const QString shared = m_dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::Permissions::fromInt(0x7777)));
    const QString target = m_dir.filePath(QStringLiteral("own.cir"));
    const QString link = shared + QStringLiteral("/x.cir");
    ASSERT_TRUE(QFile::link(target, link));
    const std::vector<std::string> args = worked({"--analysis", "--spice=" + link.toStdString()});
    EXPECT_EQ(calc(args).status, 0);
    EXPECT_TRUE(QFile::exists(target)) << "the user's own link leads to the file";
    QFile::remove(target);
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting a link of another user takes the superuser";
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
    const CalcRun planted = calc(args);
    EXPECT_EQ(planted.status, kCannotWriteStatus);
    EXPECT_NE(planted.err.find("посилання іншого користувача"), std::string::npos) << planted.err;
    EXPECT_NE(planted.err.find("; список з'єднань SPICE не записано\n"), std::string::npos) << planted.err;
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
