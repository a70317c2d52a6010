#pragma once

#include "calc/analysis.h"
#include "cli/design_run.h"
#include "cli/json_writer.h"

#include <optional>
#include <string>

// The analysis of a design whose transformer was calculated; nullopt when the chain stopped
// before (or the record holds figures no analysis can use).
std::optional<analysis::DesignAnalysis> designAnalysis(const DesignReport &report);

// Why designAnalysis() has no value, as one Ukrainian line for stderr ("аналіз неможливий через Ri:
// …", naming the field to change); nullopt when it has one.
std::optional<std::string> analysisRefusal(const DesignReport &report);

// Writes the value of the "analysis" member: null, or an object of JSON numbers (ten significant
// digits) in SI units
// (Rs, fL, fH, Bpeak, fill, copperLoss; loadLine with the points a, b and Q as Ua, Ia and PaMax;
// primary and secondary with turns, d, wire, wireOuter, awg, length, R; the wire sizes in mm as
// the windows show them, null beyond the wire table) and the two verdict names.
void writeAnalysisJson(JsonWriter &json, const std::optional<analysis::DesignAnalysis> &analysis);
