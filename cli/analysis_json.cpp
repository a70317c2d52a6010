#include "cli/analysis_json.h"

#include "calc/analysis_obstacle.h"

namespace {

// The members are written as fixed fragments: the keys are plain ASCII, and the line is written
// once per design, so it costs no more than it must.
void writeWinding(std::string &out, const analysis::Winding &w)
{
    out += "{\"turns\": ";
    out += std::to_string(w.turns);
    out += ", \"d\": ";
    appendJsonNumber10(out, w.d);
    out += ", \"wire\": ";
    if (w.wire)
        appendJsonNumber10(out, w.wire->nominal);
    else
        out += "null";
    out += ", \"wireOuter\": ";
    if (w.wire)
        appendJsonNumber10(out, w.wire->maxOuter);
    else
        out += "null";
    out += ", \"awg\": ";
    out += std::to_string(w.awg);
    out += ", \"length\": ";
    appendJsonNumber10(out, w.length);
    out += ", \"R\": ";
    appendJsonNumber10(out, w.resistance);
    out += '}';
}

// A point of the load line: the anode voltage in V and the anode current in A.
void writePoint(std::string &out, const analysis::OperatingPoint &p)
{
    out += "{\"Ua\": ";
    appendJsonNumber10(out, p.ua);
    out += ", \"Ia\": ";
    appendJsonNumber10(out, p.ia / 1000);
    out += '}';
}

void writeLoadLine(std::string &out, const analysis::LoadLine &line)
{
    out += "{\"a\": ";
    writePoint(out, line.a);
    out += ", \"b\": ";
    writePoint(out, line.b);
    out += ", \"Q\": ";
    writePoint(out, line.quiescent);
    out += ", \"PaMax\": ";
    appendJsonNumber10(out, line.paMax);
    out += '}';
}

bool transformerDone(const DesignReport &report)
{
    return report.transformer && report.transformer->outcome == TransformerOutcome::Done;
}

} // namespace

std::optional<analysis::DesignAnalysis> designAnalysis(const DesignReport &report)
{
    if (!transformerDone(report))
        return std::nullopt;
    return analysis::analyseDesign(report.stage);
}

std::optional<std::string> analysisRefusal(const DesignReport &report)
{
    if (!transformerDone(report))
        return "аналіз неможливий: трансформатор не розраховано";
    if (const std::optional<analysis::Obstacle> obstacle = analysis::analysisObstacle(report.stage))
        return analysis::obstacleLine(*obstacle);
    return std::nullopt;
}

void writeAnalysisJson(JsonWriter &json, const std::optional<analysis::DesignAnalysis> &analysis)
{
    if (!analysis) {
        json.null();
        return;
    }
    const analysis::DesignAnalysis &a = *analysis;
    std::string &out = json.out();
    out += "{\"Rs\": ";
    appendJsonNumber10(out, a.model.rs);
    out += ", \"fL\": ";
    appendJsonNumber10(out, a.fL);
    out += ", \"fH\": ";
    appendJsonNumber10(out, a.fH);
    out += ", \"Bpeak\": ";
    appendJsonNumber10(out, a.core.bPeak);
    out += ", \"fill\": ";
    appendJsonNumber10(out, a.core.fill);
    out += ", \"copperLoss\": ";
    appendJsonNumber10(out, a.copperLoss);
    out += ", \"loadLine\": ";
    writeLoadLine(out, a.loadLine);
    out += ", \"primary\": ";
    writeWinding(out, a.primary);
    out += ", \"secondary\": ";
    writeWinding(out, a.secondary);
    out += ", \"fillVerdict\": \"";
    out += analysis::verdictName(a.core.fillVerdict);
    out += "\", \"fluxVerdict\": \"";
    out += analysis::verdictName(a.core.fluxVerdict);
    out += "\"}";
}
