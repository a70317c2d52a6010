#pragma once

#include "calc/analysis.h"

#include <string>

// The analysis in the readable summary of valvorix-calc (--analysis without --json): a block of
// Ukrainian lines that starts with "Аналіз:" and ends with a line break, the figures as the JSON
// gives them (ten significant digits) with the decimal separator `separator`.
std::string analysisSummary(const analysis::DesignAnalysis &analysis, char separator);
