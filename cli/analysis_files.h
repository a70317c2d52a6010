#pragma once

#include "calc/analysis.h"
#include "calc/stage_data.h"
#include "calc/transformer.h"
#include "calc/winding/options.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The analysis sheet (PDF) and the response plot (SVG) of one design, as --sheet and --plot
// ask for them. Drawing them takes Qt's GUI libraries, which the calculation from the command
// line otherwise does without: the program's main() installs the writer (plots/), and without
// one the two options are refused.
struct AnalysisFileRequest {
    analysis::DesignAnalysis analysis;
    TStageData stage;                                         // the record the analysis comes from
    CoreType core = CoreType::ShShaped;                       // the core kind of the calculation
    winding::WindingOptions windingOptions;                   // the wound-transformer model's options
    std::vector<std::pair<std::string, std::string>> inputs;  // the design's fields: name, text as typed
    std::vector<std::pair<std::string, std::string>> results; // the result figures: key (n1, … Rk), text
    char decimalSeparator = ',';
    std::optional<std::string> sheetFile;
    std::optional<std::string> plotFile;
};

// Writes the requested files; throws std::runtime_error with a one-line message on failure.
using AnalysisFileWriter = void (*)(const AnalysisFileRequest &request);

void setAnalysisFileWriter(AnalysisFileWriter writer);
AnalysisFileWriter analysisFileWriter();

// Exit status when a requested analysis file cannot be written.
inline constexpr int kCannotWriteStatus = 73;
