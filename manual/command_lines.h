#pragma once

#include <span>
#include <string>
#include <string_view>

// The command lines of the three programs in one table: their forms, options, the members of
// what they print, exit statuses, environment and files. `--help` and `--version` are printed
// from it (help_text.h), and the manual pages' sections of the same name are made from it at
// build time (man_sections.h), so that the two cannot drift apart. Every entry has the Ukrainian
// text of `--help` and the English text of the manual page; the manual's texts are roff, in which
// \fB…\fR is bold, \fI…\fR italic and \- a minus sign.
//
// A new option is one more row in the group it belongs to in command_lines.cpp; a new group (with
// the heading under which both `--help` and the manual page show it) is one more OptionGroup.

namespace manual {

enum class Program { Valvorix, Calc, RegisterHandbook };

// One form of the command line, after the program's name ("[--json] NAME=TEXT ...").
struct Usage {
    std::string_view help;   // as `--help` writes it
    std::string_view manual; // roff, as the SYNOPSIS writes it
};

struct Option {
    std::string_view name;   // "--json", or "NAME=TEXT" for the fields
    std::string_view value;  // what follows "=": "sh|gp", "FILE.csv"; empty for a flag
    std::string_view help;   // Ukrainian, one line or several joined by "\n"
    std::string_view manual; // English, a roff paragraph
    // A command line on which the program accepts the option (without the program's name), for
    // the tests that hold the table to the parser; empty for an option no test can run alone. A
    // file it reads is named by a placeholder the test makes the file for (MY-CORES.csv and
    // MY-TUBES.csv: an own-cores and an own-tubes file with their header alone; 6P3S-POINTS.csv: the
    // digitised points of the 6П3С sheet).
    std::string_view accepted = {};
};

struct OptionGroup {
    std::string_view helpTitle;   // the heading in `--help` ("Параметри намотки"); empty for none
    std::string_view manualTitle; // the manual page's section (".SH"), or empty for OPTIONS itself
    std::string_view manualIntro; // roff before the group's options in the manual page; may be empty
    std::span<const Option> options;
};

// A member of the objects a program prints (the cores of `valvorix-calc --cores`).
struct Member {
    std::string_view name;
    std::string_view help;
    std::string_view manual;
};

struct ExitStatus {
    std::string_view code;   // "0", "64"; or "0", "1", "2" again under another `when`
    std::string_view when;   // the mode the code belongs to ("--cores"), empty for every mode
    std::string_view help;   // Ukrainian
    std::string_view manual; // English roff
};

// A variable of the environment, or a file the program reads or writes.
struct Entry {
    std::string_view name;   // "VALVORIX_REGISTRY", "~/.config/valvorix/registry.reg"
    std::string_view manual; // English roff
};

struct CommandLine {
    Program program;
    std::string_view name;        // "valvorix-calc"
    std::string_view helpSummary; // what the program does, one Ukrainian sentence for `--help`
    std::span<const Usage> usages;
    std::span<const OptionGroup> groups;
    std::span<const Member> members;
    std::string_view membersTitle; // the manual page's section of the members; the `--help` heading is helpMembersTitle
    std::string_view helpMembersTitle;
    std::span<const ExitStatus> exits;
    std::span<const Entry> environment;
    std::span<const Entry> files;
};

const CommandLine &commandLine(Program program);

// The headings of valvorix-calc's groups that `--judge --help` prints on their own.
inline constexpr std::string_view kJudgeGroupTitle = "Оцінка готового трансформатора:";
inline constexpr std::string_view kWindingGroupTitle = "Параметри намотки (лише з --analysis чи --judge):";
// The heading of --spice, which `--judge --help` prints too.
inline constexpr std::string_view kSpiceGroupTitle = "Експорт SPICE (з --analysis, --tube чи --judge):";

// The version of the programs, "1.03".
std::string_view version();

} // namespace manual
