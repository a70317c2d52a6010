// The table of the command lines (manual/command_lines.h) against the programs: every option it
// lists is one the command takes, every option of the winding model is in it, the members it lists
// are those --cores prints in their order, its exit statuses are the command's; and --help,
// --version and the manual pages say what the table says.

#include "calc/own_cores.h"
#include "calc/tube/own_tubes.h"
#include "cli/analysis_files.h"
#include "cli/batch_run.h"
#include "cli/cli_app.h"
#include "cli/cli_options.h"
#include "manual/command_lines.h"
#include "manual/help_text.h"
#include "manual/man_sections.h"
#include "present/winding_options.h"
#include "tests/support/worked_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

using manual::Program;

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

std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

std::string sourceFile(const std::string &path)
{
    std::ifstream in(std::string(VALVORIX_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A regular file with the given content, removed at the end of the test.
class TempFile {
public:
    explicit TempFile(const std::string &content)
    {
        std::string name = (std::filesystem::temp_directory_path() / "valvorix-table-XXXXXX").string();
        const int fd = ::mkstemp(name.data());
        if (fd >= 0) {
            const ssize_t written = ::write(fd, content.data(), content.size());
            (void)written;
            ::close(fd);
        }
        m_path = name;
    }
    ~TempFile() { std::filesystem::remove(m_path); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

const manual::OptionGroup &group(Program program, std::string_view manualTitle)
{
    for (const manual::OptionGroup &g : manual::commandLine(program).groups)
        if (g.manualTitle == manualTitle)
            return g;
    throw std::runtime_error("no group " + std::string(manualTitle));
}

TEST(CommandLineTable, EveryOptionItListsIsOneTheCommandTakes)
{
    // The options a test cannot run on its own: those that read or write a file.
    const std::set<std::string_view> writesAFile = {"--sheet",  "--plot",        "--plot-curves",
                                                    "--design", "--save-design", "--spice"};
    // The options whose lines show them with the option they belong to.
    const std::set<std::string_view> needsAnother = {"--raa", "--rk"};
    // A file the lines read: a regular file, as the readers of a user's file take no other.
    const TempFile ownCores(std::string(cores::kOwnCoresHeader) + "\n");
    const TempFile ownTubes(tube::ownTubesCsv({}));
    const std::pair<std::string_view, std::string> files[] = {
        {"MY-CORES.csv", ownCores.path()},
        {"MY-TUBES.csv", ownTubes.path()},
        {"6P3S-POINTS.csv", VALVORIX_6P3S_CURVES_PATH},
    };
    for (const manual::OptionGroup &g : manual::commandLine(Program::Calc).groups)
        for (const manual::Option &option : g.options) {
            SCOPED_TRACE(std::string(option.name));
            const bool field = option.name.rfind("--", 0) != 0; // NAME=TEXT, or the names of fields
            if (option.accepted.empty()) {
                EXPECT_TRUE(writesAFile.count(option.name) || needsAnother.count(option.name) || field)
                    << "no command line shows that the command takes it";
                continue;
            }
            std::vector<std::string> args = words(option.accepted);
            for (std::string &arg : args)
                for (const auto &[placeholder, file] : files)
                    if (const std::size_t at = arg.find(placeholder); at != std::string::npos)
                        arg.replace(at, placeholder.size(), file);
            // The option itself is on its own command line.
            const std::string head = field ? std::string() : std::string(option.name);
            EXPECT_TRUE(
                std::any_of(args.begin(), args.end(), [&](const std::string &a) { return a.rfind(head, 0) == 0; }));
            const CalcRun run = calc(args);
            EXPECT_NE(run.status, kUsageStatus) << option.accepted << ": " << run.err;
        }
}

TEST(CommandLineTable, TheWindingGroupHoldsEveryOptionOfTheWindingModel)
{
    std::set<std::string_view> listed;
    for (const manual::Option &option : group(Program::Calc, "WINDING OPTIONS").options)
        listed.insert(option.name);
    std::set<std::string> parsed;
    for (const present::WindingOption option : present::kAllWindingOptions)
        parsed.insert(windingOptionFlag(option));
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), parsed);
}

TEST(CommandLineTable, TheMembersAreThoseCoresPrintsInTheirOrder)
{
    std::vector<std::string> args = {"--cores"};
    for (const worked::Field &field : worked::kStage)
        args.push_back(std::string(field.name) + "=" + std::string(field.text));
    args.push_back("Iz=" + std::string(worked::text("Iz")));
    const CalcRun run = calc(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // The first core's object, as printed.
    const std::size_t open = run.out.find("[{");
    const std::size_t close = run.out.find('}', open);
    ASSERT_NE(open, std::string::npos) << run.out.substr(0, 200);
    const std::string object = run.out.substr(open + 1, close - open);
    std::vector<std::string> printed;
    static const std::regex key(R"re("([A-Za-z0-9]+)": )re");
    for (std::sregex_iterator m(object.begin(), object.end(), key), end; m != end; ++m)
        printed.push_back((*m)[1]);
    std::vector<std::string> listed;
    for (const manual::Member &member : manual::commandLine(Program::Calc).members)
        listed.emplace_back(member.name);
    EXPECT_EQ(printed, listed);
}

TEST(CommandLineTable, TheExitStatusesAreTheCommands)
{
    std::set<int> listed;
    for (const manual::ExitStatus &exit : manual::commandLine(Program::Calc).exits)
        if (exit.when.empty())
            listed.insert(std::stoi(std::string(exit.code)));
    for (const int status : {0, 1, 2, kUsageStatus, kCannotWriteStatus, 74})
        EXPECT_TRUE(listed.count(status)) << status;
    bool batchBadRow = false;
    for (const manual::ExitStatus &exit : manual::commandLine(Program::Calc).exits)
        batchBadRow = batchBadRow || (exit.when == "--batch" && exit.code == std::to_string(kBadRowStatus));
    EXPECT_TRUE(batchBadRow);
    // What the table says of a few runs is what the command does.
    EXPECT_EQ(calc({"--no-such-option"}).status, kUsageStatus);
    std::vector<std::string> stage;
    for (const worked::Field &field : worked::kStage)
        stage.push_back(std::string(field.name) + "=" + std::string(field.text));
    const auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), stage.begin(), stage.end());
        return head;
    };
    EXPECT_EQ(calc(with({"--cores", "--core=gp", "--cores-from=builtin"})).status, 1) << "no Г/П core built in";
    EXPECT_EQ(calc(with({"--cores", "Iz=x"})).status, 2);
}

TEST(CommandLineTable, EveryEntryHasItsTextInBothLanguages)
{
    for (const Program program : {Program::Valvorix, Program::Calc, Program::RegisterHandbook}) {
        const manual::CommandLine &line = manual::commandLine(program);
        SCOPED_TRACE(std::string(line.name));
        EXPECT_FALSE(line.helpSummary.empty());
        EXPECT_FALSE(line.exits.empty());
        for (const manual::OptionGroup &g : line.groups)
            for (const manual::Option &option : g.options) {
                EXPECT_FALSE(option.help.empty()) << option.name;
                EXPECT_FALSE(option.manual.empty()) << option.name;
            }
        for (const manual::Member &member : line.members) {
            EXPECT_FALSE(member.help.empty()) << member.name;
            EXPECT_FALSE(member.manual.empty()) << member.name;
        }
        for (const manual::ExitStatus &exit : line.exits) {
            EXPECT_FALSE(exit.help.empty()) << exit.code;
            EXPECT_FALSE(exit.manual.empty()) << exit.code;
        }
        for (const auto &entries : {line.environment, line.files})
            for (const manual::Entry &entry : entries)
                EXPECT_FALSE(entry.manual.empty()) << entry.name;
    }
}

TEST(CommandLineTable, HelpShowsEveryOptionMemberAndStatus)
{
    const CalcRun run = calc({"--help"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Використання: valvorix-calc ", 0), 0u);
    const manual::CommandLine &line = manual::commandLine(Program::Calc);
    for (const manual::OptionGroup &g : line.groups)
        for (const manual::Option &option : g.options) {
            const std::string head =
                "\n  " + std::string(option.name) + (option.value.empty() ? "" : "=" + std::string(option.value));
            EXPECT_NE(run.out.find(head), std::string::npos) << head;
        }
    for (const manual::Member &member : line.members)
        EXPECT_NE(run.out.find("\n  " + std::string(member.name) + " "), std::string::npos) << member.name;
    for (const manual::ExitStatus &exit : line.exits)
        EXPECT_NE(run.out.find("\n  " + std::string(exit.code) + " "), std::string::npos) << exit.code;
    // --judge --help prints the judge's own part.
    const CalcRun judge = calc({"--judge", "--help"});
    EXPECT_EQ(judge.status, 0);
    EXPECT_NE(judge.out.find("\n  --steel="), std::string::npos);
    EXPECT_NE(judge.out.find("\n  --judge "), std::string::npos);
}

TEST(CommandLineTable, VersionIsTheChangelogsLatest)
{
    const CalcRun run = calc({"--version"});
    ASSERT_EQ(run.status, 0);
    const std::string changelog = sourceFile("packaging/changelog");
    const std::size_t open = changelog.find('(');
    const std::string latest = changelog.substr(open + 1, changelog.find(')') - open - 1);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "valvorix-calc (Valvorix) " + latest);
    EXPECT_NE(run.out.find("GPLv3+"), std::string::npos);
}

TEST(ManualPages, EveryOptionMemberAndStatusIsOnTheProgramsPage)
{
    for (const Program program : {Program::Valvorix, Program::Calc, Program::RegisterHandbook}) {
        const manual::CommandLine &line = manual::commandLine(program);
        SCOPED_TRACE(std::string(line.name));
        const std::string page = manual::manPage(program, sourceFile("packaging/" + std::string(line.name) + ".1.in"));
        const auto roff = [](std::string_view name) {
            std::string out;
            for (const char c : name)
                out += c == '-' ? std::string("\\-") : std::string(1, c);
            return out;
        };
        for (const manual::OptionGroup &g : line.groups)
            for (const manual::Option &option : g.options)
                EXPECT_NE(page.find(".TP\n\\fB" + roff(option.name) + "\\fR"), std::string::npos) << option.name;
        for (const manual::Member &member : line.members)
            EXPECT_NE(page.find(".TP\n.B " + std::string(member.name) + "\n"), std::string::npos) << member.name;
        for (const manual::ExitStatus &exit : line.exits)
            EXPECT_NE(page.find(".TP\n.B " + std::string(exit.code) + "\n"), std::string::npos) << exit.code;
        for (const char *section :
             {".SH SYNOPSIS\n", ".SH OPTIONS\n", ".SH EXIT STATUS\n", ".SH ENVIRONMENT\n", ".SH FILES\n"})
            EXPECT_NE(page.find(section), std::string::npos) << section;
        EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder is left";
    }
}

TEST(ManualPages, ATemplateThatLeavesOutOrRepeatsASectionOfTheTableIsRefused)
{
    const std::string page = sourceFile("packaging/valvorix-calc.1.in");
    const auto without = [&](const std::string &placeholder) {
        std::string text = page;
        text.erase(text.find(placeholder + "\n"), placeholder.size() + 1);
        return text;
    };
    for (const char *placeholder : {"@OPTIONS@", "@GROUP WINDING OPTIONS@", "@MEMBERS@", "@EXIT STATUS@"}) {
        SCOPED_TRACE(placeholder);
        EXPECT_THROW(manual::manPage(Program::Calc, without(placeholder)), manual::ManPageError);
        EXPECT_THROW(manual::manPage(Program::Calc, page + placeholder + "\n"), manual::ManPageError);
    }
    EXPECT_THROW(manual::manPage(Program::Calc, page + "@GROUP NO SUCH GROUP@\n"), manual::ManPageError);
    EXPECT_NO_THROW(manual::manPage(Program::Calc, page));
}

} // namespace
