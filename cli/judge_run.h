#pragma once

#include "calc/judge/judge.h"
#include "present/winding_options.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// valvorix-calc --judge: a transformer the builder already has, judged against the stage from the
// same fields as the window "Оцінка готового трансформатора", as one JSON line {"judge": {…}}, or
// with --summary as the window's lines in Ukrainian.

// A judge run as the arguments give it.
struct JudgeRequest {
    char decimalSeparator = ',';
    bool separatorGiven = false;
    CoreType kind = CoreType::ShShaped;
    bool help = false;
    bool summary = false;                 // --summary: the readable summary in place of the JSON line
    judge::EntryTexts texts;              // NAME=TEXT, the last of a repeated NAME
    present::WindingOptionTexts options;  // --steel, --b-limit, --class … (not --interfaces: the field Interfaces)
    std::optional<std::string> spiceFile; // --spice=FILE.cir: the judged transformer's netlist (cli/spice_run.h)
};

// Whether the arguments ask for a judge run (they hold --judge).
bool isJudgeRun(const std::vector<std::string> &args);

// Reads the arguments of a judge run; throws UsageError naming the option or the field.
JudgeRequest parseJudgeArguments(const std::vector<std::string> &args);

// The JSON line's value of "judge" for a judgement (SI units; wire diameters in mm).
std::string judgeJson(const judge::Judgement &j);

// Exit status of a judge run that the arithmetic stopped, as a normal run whose error box came up.
inline constexpr int kCalculationErrorStatus = 2;

// The whole run: reads the arguments (the separator of --separator, else `systemSeparator`),
// judges, writes the JSON line (or, with --summary, the window's lines) to `out` and the netlist of
// --spice. Returns 0, or kCannotWriteStatus with the reason on `err` when the netlist is not written, or 64
// with the message on `err` for a usage error (an unknown option or field, a field that is not what
// it must be), or kCalculationErrorStatus with the message on `err` when figures too large or too
// small for the model's arithmetic stop it; it never throws.
int runJudge(const std::vector<std::string> &args, char systemSeparator, std::ostream &out, std::ostream &err);

// The usage lines of --judge, part of --help.
const char *judgeUsageText();
