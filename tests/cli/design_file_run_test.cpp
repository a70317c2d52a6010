// valvorix-calc --design and --save-design: the arguments a design file stands for, the round trip
// through files, and every file that cannot be used.

#include "cli/analysis_files.h"
#include "cli/cli_app.h"
#include "cli/design_file_run.h"
#include "design/design_file.h"
#include "tests/cli/json_test_support.h"
#include "tests/support/worked_case.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <sstream>

namespace {

// One finished run as the tests see it. The status starts at -1, so a result that was never filled
// in cannot pass for exit status 0.
struct CliRun {
    int status = -1;
    std::string out, err;
};

// Runs the whole command inside the test process, with an empty standard input and both output
// streams caught as strings. A test can therefore compare status, output and messages exactly,
// without starting a program.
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

// The arguments runWithDesignFile() hands to the run, with the locale's separator `system`.
struct Expansion {
    int status = -1;
    std::vector<std::string> args;
    std::string err;
};

// Stops between reading the file and running: the callback handed to runWithDesignFile() records
// the arguments it receives and returns 0 instead of calculating. If the callback is not reached,
// args stays empty and err holds the reason. The default comma stands in for the locale, so
// results do not depend on the machine's settings.
Expansion expand(const std::vector<std::string> &args, char system = ',')
{
    Expansion e;
    std::ostringstream err;
    e.status = runWithDesignFile(args, system, err, [&e](const std::vector<std::string> &expanded) {
        e.args = expanded;
        return 0;
    });
    e.err = err.str();
    return e;
}

// The worked case's NAME=TEXT arguments with the decimal comma.
std::vector<std::string> workedArgs()
{
    std::vector<std::string> args;
    for (const worked::Field &f : worked::kStage)
        args.push_back(std::string(f.name) + "=" + std::string(f.text));
    for (const worked::Field &f : worked::kCore)
        args.push_back(std::string(f.name) + "=" + std::string(f.text));
    return args;
}

// Takes the first list by value, so it can be extended and returned while the caller's own list
// stays as it was. Calls can be nested, as savedWorked() does.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// GoogleTest builds a new fixture for each test, so each one has its own temporary folder, removed
// together with the fixture. Tests may reuse a file name such as plain.json without seeing each
// other's files.
class DesignFileRun : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on to write files
    // without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Only builds a name inside the temporary folder and creates nothing, so it also serves for
    // files that must be missing or that the command itself is to write.
    std::string path(const char *name) const { return (m_dir.path() + QLatin1Char('/') + name).toStdString(); }
    std::string write(const char *name, const std::string &bytes) const
    {
        // Opened without the text flag, so line ends reach the disk as given. The file is closed
        // when this object goes out of scope, before the caller can use the returned name. The
        // check is EXPECT because ASSERT cannot be used in a function that returns a value.
        QFile file(QString::fromStdString(path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path(name);
    }
    static std::string read(const std::string &file)
    {
        QFile f(QString::fromStdString(file));
        // A file that cannot be opened and an empty one both come back as an empty string. Check
        // the status of the run that wrote the file before relying on a comparison of contents.
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // The worked case saved by the command with the decimal comma; its file's name.
    std::string savedWorked(const char *name, const std::vector<std::string> &extra = {})
    {
        const std::string file = path(name);
        // The extra arguments stand last, after the worked case's, so a test can add options or
        // give a field again with another value.
        const CliRun r = run(concat(concat({"--separator=,", "--save-design=" + file}, workedArgs()), extra));
        EXPECT_EQ(r.status, 0) << r.err;
        return file;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(DesignFileRun, TheFilesFieldsStandBeforeTheCommandLinesSoANameGivenThereOverridesThem)
{
    const std::string file = savedWorked("worked.json");
    const Expansion e = expand({"--design=" + file, "--json", "Pout=60"});
    ASSERT_EQ(e.status, 0) << e.err;
    // The whole list is compared, order included: first the file's fields, then its core sizes,
    // current and core kind, and last what was typed on the command line. --design itself is not
    // passed on.
    std::vector<std::string> expected;
    for (const worked::Field &f : worked::kStage)
        expected.push_back(std::string(f.name) + "=" + std::string(f.text));
    // The efficiency is the check's copy of Kkd: the check copies it again.
    expected.insert(expected.end(),
                    {"CoreA=3", "CoreB=6", "CoreY=1,5", "CoreH=4,5", "Iz=70", "--core=sh", "--json", "Pout=60"});
    EXPECT_EQ(e.args, expected);

    // A real run shows the effect of that order: the typed 60 wins over the file's power. Status 1
    // reports a verdict on the design, as distinct from a usage error. The separator is given
    // because run() would otherwise depend on the locale.
    const CliRun overridden = run({"--design=" + file, "--separator=,", "--json", "Pout=60"});
    EXPECT_EQ(overridden.status, 1);
    EXPECT_EQ(str(parseObject(overridden.out)["check"].toObject()["verdict"]), "f");
}

TEST_F(DesignFileRun, WhatTheFileStandsForDependsOnTheRun)
{
    // One file holds more than any of the runs below takes from it: another core kind, analysis
    // options and a typed efficiency. Unlike the efficiency copied from Kkd in the test above, the
    // typed 80 must be passed on.
    const std::string file = savedWorked(
        "options.json", {"--core=gp", "--analysis", "--steel=amorphous", "--grade=1", "--class=A", "Efficiency=80"});
    struct Case {
        const char *name;
        std::vector<std::string> extra;
        std::vector<std::string> present, absent;
    };
    // The mode decides the share. A plain run drops the steel, --cores drops the core's sizes but
    // keeps its kind and Iz, and --judge keeps steel and class but drops the grade and the first
    // window's Pout.
    const Case cases[] = {
        {"plain: no analysis options", {}, {"Efficiency=80", "--core=gp", "CoreA=3"}, {"--steel=amorphous"}},
        {"--analysis: the file's options", {"--analysis"}, {"--steel=amorphous", "--grade=1", "--class=A"}, {}},
        {"--cores: no core of the file",
         {"--cores"},
         {"Iz=70", "Efficiency=80", "--core=gp"},
         {"CoreA=3", "CoreH=4,5"}},
        {"--judge: no first-window fields", {"--judge"}, {"--steel=amorphous", "--class=A"}, {"Pout=40", "--grade=1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Expansion e = expand(concat({"--design=" + file}, c.extra));
        ASSERT_EQ(e.status, 0) << e.err;
        // Whole arguments are looked up, name and value together, so an entry under the right name
        // with a changed value fails too.
        for (const std::string &arg : c.present)
            EXPECT_NE(std::find(e.args.begin(), e.args.end(), arg), e.args.end()) << arg;
        for (const std::string &arg : c.absent)
            EXPECT_EQ(std::find(e.args.begin(), e.args.end(), arg), e.args.end()) << arg;
    }
}

TEST_F(DesignFileRun, NumbersTypedWithAnotherSeparatorAreRewrittenForTheRuns)
{
    const std::string file = savedWorked("comma.json");
    // The file holds 1,5 each time. With the system's point it becomes 1.5; with the system's
    // comma an explicit --separator=. still gives 1.5; with the comma and no option the text stays
    // 1,5.
    for (auto [system, args, coreY] : {std::tuple{'.', std::vector<std::string>{}, "CoreY=1.5"},
                                       std::tuple{',', std::vector<std::string>{"--separator=."}, "CoreY=1.5"},
                                       std::tuple{',', std::vector<std::string>{}, "CoreY=1,5"}}) {
        const Expansion e = expand(concat({"--design=" + file}, args), system);
        EXPECT_NE(std::find(e.args.begin(), e.args.end(), coreY), e.args.end()) << coreY;
    }
    // The same figures as from the command line, written with the point.
    const CliRun fromFile = run({"--design=" + file, "--separator=.", "--json"});
    const CliRun typed = run(concat({"--separator=,", "--json"}, workedArgs()));
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    const QJsonObject point = parseObject(fromFile.out)["transformer"].toObject();
    const QJsonObject comma = parseObject(typed.out)["transformer"].toObject();
    // The expected texts are kept with the comma, so they are converted before comparing with the
    // point run. The key is passed with its length, so it need not end in a null character.
    for (const worked::Figure &f : worked::kShResults)
        EXPECT_EQ(str(point[QString::fromLatin1(f.key.data(), int(f.key.size()))]), worked::withSeparator(f.text, '.'));
    EXPECT_EQ(str(comma["d1"]), "0,153");
}

// The screen tap fraction and the loudspeaker taps go into the file as typed and come back as the
// options of an analysis, rewritten for a run with the decimal point.
TEST_F(DesignFileRun, TheTapsAreSavedAndRunFromTheFileWithEitherSeparator)
{
    // The semicolon parts the list because the comma is already the decimal mark: 3,2;8;16 is
    // three taps, 3.2, 8 and 16. Rewriting for the point must change the comma inside 3,2 and
    // leave the semicolons alone.
    const std::string file = savedWorked("taps.json", {"Rn=8", "--analysis", "--ul=0,43", "--taps=3,2;8;16"});
    const QJsonObject saved = parseObject(read(file))["analysis"].toObject();
    EXPECT_EQ(str(saved["ul"]), "0,43");
    EXPECT_EQ(str(saved["taps"]), "3,2;8;16");

    const Expansion e = expand({"--design=" + file, "--separator=.", "--analysis"});
    ASSERT_EQ(e.status, 0) << e.err;
    for (const char *arg : {"--ul=0.43", "--taps=3.2;8;16"})
        EXPECT_NE(std::find(e.args.begin(), e.args.end(), arg), e.args.end()) << arg;

    const CliRun r = run({"--design=" + file, "--separator=.", "--json", "--analysis"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject w = parseObject(r.out)["winding"].toObject();
    // The result holds real JSON numbers, while the design file keeps the same entries as text.
    // toInt() returns 0 for a value that is not a number, so a text here would fail the
    // comparison.
    EXPECT_EQ(w["ulTaps"].toArray()[0].toObject()["turn"].toInt(), 465);
    const QJsonArray taps = w["taps"].toArray();
    ASSERT_EQ(taps.size(), 3);
    // The turns follow the square root of the load ratio: 3.2/8 is 0.4, and its root times the 73
    // turns of the 8 ohm tap gives 46.
    EXPECT_DOUBLE_EQ(taps[0].toObject()["Rn"].toDouble(), 3.2);
    EXPECT_EQ(taps[0].toObject()["turns"].toInt(), 46); // 73·√0,4 = 46,2

    // A design saved without them has neither member.
    const QJsonObject plain = parseObject(read(savedWorked("plain.json", {"--analysis"})))["analysis"].toObject();
    EXPECT_FALSE(plain.contains("ul"));
    EXPECT_FALSE(plain.contains("taps"));
}

TEST_F(DesignFileRun, SavedAgainFromTheFileTheDesignIsTheSameJsonAndKeepsWhatALaterVersionAdded)
{
    const std::string first = savedWorked("first.json", {"--core=gp"});
    const std::string second = path("second.json");
    // The core kind is not repeated here, so gp can only come from the file. Both runs use the
    // comma, so no number has a reason to be rewritten and the two files can be compared byte for
    // byte.
    const CliRun again = run({"--design=" + first, "--separator=,", "--save-design=" + second});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(read(second), read(first));

    // A later version's members, at the top and inside a window's object, survive an override.
    QJsonObject later = parseObject(read(first));
    // The same major version with a higher minor one is still read. A different major version is
    // refused, as the test of unusable files shows with 2.0.
    later["formatVersion"] = "1.2";
    later["tubeCurves"] = QJsonArray{1, 2, 3};
    // toObject() returns a copy, so the changed window has to be put back into the document.
    // Without that last assignment the added member would be lost.
    QJsonObject window = later["firstWindow"].toObject();
    window["PoutNote"] = "на канал";
    later["firstWindow"] = window;
    const std::string laterFile =
        write("later.json", QJsonDocument(later).toJson(QJsonDocument::Indented).toStdString());
    const std::string third = path("third.json");
    const CliRun kept = run({"--design=" + laterFile, "--separator=,", "--save-design=" + third, "Pout=25"});
    EXPECT_EQ(kept.status, 1) << kept.err; // 25 W is less than the tubes give: a verdict, not an error
    const QJsonObject written = parseObject(read(third));
    EXPECT_EQ(written["tubeCurves"].toArray(), (QJsonArray{1, 2, 3}));
    EXPECT_EQ(str(written["firstWindow"].toObject()["PoutNote"]), "на канал");
    EXPECT_EQ(str(written["firstWindow"].toObject()["Pout"]), "25");
    // Saving keeps the file's own version instead of lowering it, which fits the members of that
    // version still being in the file.
    EXPECT_EQ(str(written["formatVersion"]), "1.2");
    EXPECT_EQ(str(written["coreKind"]), "gp");
}

TEST_F(DesignFileRun, TheJudgesEntriesAreSavedAndRunFromTheFile)
{
    const std::vector<std::string> judgeArgs = {"--judge",   "--separator=,",
                                                "Pout=40",   "Ea=400",
                                                "Flow=60",   "Fhigh=20000",
                                                "Rn=90",     "M=2",
                                                "Ri=15000",  "UaMin=80",
                                                "IaMax=170", "IaMin=12",
                                                "IaNorm=60", "CoreA=3",
                                                "CoreB=6",   "CoreY=1,5",
                                                "CoreH=4,5", "N1=1633",
                                                "D1=0,153",  "N2=243",
                                                "D2=0,396",  "Interfaces=unknown",
                                                "--class=A"};
    const std::string file = path("judge.json");
    const CliRun saved = run(concat(judgeArgs, {"--save-design=" + file}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    const QJsonObject written = parseObject(read(file));
    EXPECT_EQ(str(written["judge"].toObject()["N1"]), "1633");
    EXPECT_EQ(str(written["judge"].toObject()["Interfaces"]), "unknown");
    // No --core was typed, so this is the kind the command saves by default.
    EXPECT_EQ(str(written["judge"].toObject()["kind"]), "sh");
    EXPECT_EQ(str(written["analysis"].toObject()["class"]), "A");

    const CliRun fromFile = run({"--judge", "--design=" + file, "--separator=,"});
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    // The complete output is compared, so the file must bring back each entry that affects the
    // report, and saving must not add anything to standard output.
    EXPECT_EQ(fromFile.out, saved.out);
}

// A file's flux limit goes through the option rules as --b-limit does: one above the steels'
// saturation is the same usage error, for the judge and for the analysis.
TEST_F(DesignFileRun, AFilesFluxLimitAboveTheSteelsSaturationIsRefusedAsTheOptionIs)
{
    QJsonObject design = parseObject(read(savedWorked("plain.json")));
    QJsonObject analysis = design["analysis"].toObject();
    // Written as text, as the file keeps its other entries. Having no decimal part, 5 reads the
    // same with either separator, so the runs below need no --separator.
    analysis["bLimit"] = "5";
    design["analysis"] = analysis;
    const std::string file = write("saturated.json", QJsonDocument(design).toJson().toStdString());
    // The plain design was saved without the judge's entries, so the judge's run gets its turns
    // and wire sizes from the command line, while the limit still comes from the file.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--judge", "--design=" + file, "N1=1633", "D1=0,16", "N2=243", "D2=0,4"},
          std::vector<std::string>{"--analysis", "--design=" + file}}) {
        SCOPED_TRACE(args[0]);
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--b-limit має бути числом більше 0 і не більше 2 Тл (насичення сталей списку), а не "
                             "\"5\""),
                  std::string::npos)
            << r.err;
    }
}

TEST_F(DesignFileRun, EveryFileThatCannotBeUsedIsNamedWithWhatIsWrongAndNothingRuns)
{
    const std::string worked = read(savedWorked("good.json"));
    std::string large = worked;
    // Blanks added near the end make the file longer than the limit by its whole original length,
    // so size is what the message must report, with the actual byte count beside the limit of
    // 1048576.
    large.insert(large.size() - 2, std::string(design::kFileSizeLimit, ' '));
    QJsonObject newer = parseObject(worked);
    newer["formatVersion"] = "2.0";
    QJsonObject typed = parseObject(worked);
    QJsonObject window = typed["transformerWindow"].toObject();
    // A JSON number where the file keeps text: 70 without quotes must be refused, not quietly
    // converted.
    window["Iz"] = 70;
    typed["transformerWindow"] = window;
    const auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson().toStdString(); };
    const std::string folder = path("folder.json");
    // A folder under a file's name: the path exists but cannot be read as a design, which needs a
    // different message from a missing file.
    QDir().mkpath(QString::fromStdString(folder));

    struct Case {
        const char *name;
        std::string file;
        std::string message; // after "valvorix-calc: " and the file's quoted name
    };
    const Case cases[] = {
        {"missing", path("none.json"), "Не вдалося відкрити файл «" + path("none.json") + "»: такого файла немає."},
        {"a folder", folder, "«" + folder + "» — це тека, а не файл проекту."},
        {"not JSON", write("bad.json", "{\n  \"format\": \"valvorix-design\",\n  \"x\": 1,,\n}"),
         "Файл «" + path("bad.json") + "» не є правильним JSON: помилка (рядок 3, позиція 10)."},
        {"newer", write("newer.json", json(newer)),
         "Файл «" + path("newer.json") + "» збережено в новішій версії формату проекту (2.0, програмою " +
             design::programName() + "); ця версія Valvorix читає лише версію 1.x. Оновіть програму."},
        {"a number", write("typed.json", json(typed)),
         "У файлі «" + path("typed.json") +
             "» член «transformerWindow.Iz» має бути текст у лапках, а в ньому число 70."},
        {"too large", write("large.json", large),
         "Файл «" + path("large.json") + "» завеликий для файла проекту: " + std::to_string(large.size()) +
             " байтів, а найбільше 1048576."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run({"--design=" + c.file, "--json"});
        EXPECT_EQ(r.status, kUsageStatus);
        EXPECT_EQ(r.out, "");
        // The whole error text is compared: one line and nothing after it. Standard output stays
        // empty even with --json, so a script reading it finds no partial result.
        EXPECT_EQ(r.err, "valvorix-calc: " + c.message + "\n");
    }
}

TEST_F(DesignFileRun, AMemberAnOlderFileLacksIsNamedAndTheRunGoesOn)
{
    QJsonObject old = parseObject(read(savedWorked("old.json")));
    old.remove("analysis");
    QJsonObject window = old["firstWindow"].toObject();
    window.remove("IaNorm");
    old["firstWindow"] = window;
    const std::string file = write("older.json", QJsonDocument(old).toJson().toStdString());
    const CliRun r = run({"--design=" + file, "--separator=,", "--json"});
    // A missing field is named by its path, a missing object once by its own name and not by each
    // member. The notice goes to the error stream, so the output can still be parsed as JSON.
    EXPECT_EQ(r.err, "valvorix-calc: У файлі «" + file +
                         "» немає членів «firstWindow.IaNorm», «analysis»: ці поля й параметри мають свої початкові "
                         "значення.\n");
    EXPECT_EQ(r.status, 1);
    // The start-up value of this field does not satisfy the check, which asks for it to be
    // entered. That is why the run ends with status 1 although the file was accepted.
    EXPECT_EQ(str(parseObject(r.out)["check"].toObject()["Label1"]), "Введіть Ia norm");
}

TEST_F(DesignFileRun, UsageErrorsWriteNoFileAndAFileThatCannotBeWrittenIsExit73)
{
    struct Case {
        const char *name;
        std::vector<std::string> args;
        std::string err;
    };
    // Shared by the cases that do name a file to save to, so one look after the loop proves that
    // neither of them created it.
    const std::string never = path("never.json");
    // Neither a.json nor b.json has to exist: the repeated option is what gets reported, not a
    // file that cannot be opened.
    const Case cases[] = {
        {"twice", {"--design=a.json", "--design=b.json"}, "valvorix-calc: --design можна вказати лише один раз\n"},
        {"no name", {"--save-design="}, "valvorix-calc: --save-design потребує імені файла\n"},
        {"batch",
         {"--save-design=" + never, "--batch", "-"},
         "valvorix-calc: --design і --save-design не поєднуються з --batch\n"},
        {"unknown NAME", {"--save-design=" + never, "Poot=40"}, "valvorix-calc: невідоме поле \"Poot\"\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, kUsageStatus);
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(never)));

    // The folder is never created, so opening the file for writing must fail. The failure changes
    // the exit status but does not hold back the calculated result, which is still printed.
    const std::string nowhere = path("no-such-folder") + "/d.json";
    const CliRun r = run(concat({"--separator=,", "--json", "--save-design=" + nowhere}, workedArgs()));
    EXPECT_EQ(r.status, kCannotWriteStatus);
    EXPECT_EQ(str(parseObject(r.out)["transformer"].toObject()["outcome"]), "done") << "the run itself is done";
    EXPECT_EQ(r.err, "valvorix-calc: Не вдалося записати файл «" + nowhere + "»: теки «" + path("no-such-folder") +
                         "» немає; проект не записано\n");
}

TEST_F(DesignFileRun, AnUnfinishedDesignIsSavedAsTyped)
{
    const std::string file = path("unfinished.json");
    // None of these three texts is a usable number: one breaks off after the comma, one is empty
    // and one is letters. The field names are valid, so this is an unfinished design and not a
    // usage error, and the file is written even though the check fails.
    const CliRun r = run({"--separator=,", "--save-design=" + file, "Pout=4,", "Ea=", "Rn=abc"});
    EXPECT_EQ(r.status, 2) << "the check's error box";
    const QJsonObject first = parseObject(read(file))["firstWindow"].toObject();
    EXPECT_EQ(str(first["Pout"]), "4,");
    // A field given as empty is saved as empty; the start-up text is only for a field that was not
    // given at all.
    EXPECT_EQ(str(first["Ea"]), "");
    EXPECT_EQ(str(first["Rn"]), "abc");
    EXPECT_EQ(str(first["Fhigh"]), "20000") << "a field not given keeps its start-up text";
}

} // namespace
