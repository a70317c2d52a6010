#pragma once

#include "cli/design_run.h"

#include <string>

// The design as one JSON object on one line (no line break at the end):
// {"check": {...}, "transformer": null or {...}}.
// With `withAnalysis` the object ends with "analysis": null or the analysis (cli/analysis_json.h),
// then "winding": null or the wound-transformer model with the report's options (cli/winding_json.h).
std::string designToJson(const DesignReport &report, bool withAnalysis = false);

// A short readable summary in Ukrainian, one item a line, ending with a line break.
std::string designSummary(const DesignReport &report);
