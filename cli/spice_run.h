#pragma once

#include "calc/judge/judge.h"
#include "cli/tube_run.h"
#include "present/analysis_view.h"

#include <iosfwd>
#include <optional>
#include <string>

// valvorix-calc --spice=FILE.cir: the SPICE netlist that runs as it stands in ngspice -b
// (docs/spice-export.md). With --analysis the design's predicted transformer and its test bench,
// with --tube the whole output stage around that transformer, with --judge the judged transformer
// with what was measured on it. The file is written the way the windows save it (report/spice_file.h).

// The name given to --spice, which must end in .cir; throws UsageError naming the option.
std::string spiceFileName(const std::string &name);

// Writes the netlist of the transformer of `view` (nullopt: the analysis was refused, and the
// reason is on `err` already). Returns `status`, or kCannotWriteStatus with the reason on `err`.
int writeAnalysisSpice(const std::optional<present::AnalysisView> &view, const std::string &file, int status,
                       std::ostream &err);

// Writes the stage netlist of `tube` with the transformer of `view`; the same statuses.
int writeStageSpice(const TubeRun &tube, const std::optional<present::AnalysisView> &view, const std::string &file,
                    int status, std::ostream &err);

// Writes the netlist of a judged transformer; the same statuses.
int writeJudgeSpice(const judge::Entry &entry, const judge::Judgement &judgement,
                    const winding::WindingOptions &options, const std::string &file, int status, std::ostream &err);
