#include "cli/judge_run.h"

#include "calc/calc_error.h"
#include "cli/cli_app.h"
#include "cli/cli_options.h"
#include "cli/json_writer.h"
#include "cli/message_text.h"
#include "cli/spice_run.h"
#include "cli/winding_json.h"
#include "manual/help_text.h"
#include "present/judge_texts.h"

#include <ostream>
#include <string_view>
#include <variant>

namespace {

// The judge takes the turns of its taps as its own fields (N2, N2b, N2c) and judges no screen taps.
constexpr std::string_view kNotWithJudge[] = {"--analysis", "--cores", "--sheet", "--plot",
                                              "--batch",    "--ul",    "--taps"};

void number(JsonWriter &json, std::string_view key, double value)
{
    json.key(key).number(value);
}

void quantity(JsonWriter &json, std::string_view key, const judge::Quantity &q)
{
    json.key(key).beginObject();
    number(json, "value", q.value);
    json.key("measured").boolean(q.measured);
    json.endObject();
}

void optionalNumber(JsonWriter &json, std::string_view key, const std::optional<double> &value)
{
    json.key(key);
    value ? json.number(*value) : json.null();
}

// How a winding was taken as wound (wire diameters in mm, the layer's width in m).
void wound(JsonWriter &json, std::string_view key, const judge::WoundFigures &f)
{
    json.key(key).beginObject();
    number(json, "wire", f.wire);
    number(json, "wireOuter", f.wireOuter);
    json.key("offTable").boolean(f.offTable);
    json.key("strands").value(f.strands);
    json.key("turnsPerLayer").value(f.turnsPerLayer);
    json.key("layers").value(f.layers);
    json.key("layersEstimated").boolean(f.layersEstimated);
    number(json, "layerWidth", f.layerWidth / 1000);
    json.key("equivalentWire").boolean(f.equivalentWire);
    json.endObject();
}

} // namespace

bool isJudgeRun(const std::vector<std::string> &args)
{
    for (const std::string &arg : args)
        if (arg == "--judge")
            return true;
    return false;
}

JudgeRequest parseJudgeArguments(const std::vector<std::string> &args)
{
    JudgeRequest request;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--judge")
            continue;
        if (arg == "--json") {
            json = true;
            continue;
        }
        if (arg == "--summary") {
            request.summary = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            request.help = true;
            continue;
        }
        for (std::string_view refused : kNotWithJudge)
            if (std::string_view(arg).substr(0, refused.size()) == refused)
                throw UsageError("--judge не поєднується з " + std::string(refused));
        if (auto spice = optionValue(args, i, "--spice")) {
            request.spiceFile = spiceFileName(*spice);
            continue;
        }
        if (optionValue(args, i, "--interfaces"))
            throw UsageError("--judge: кількість меж задає поле Interfaces=N або Interfaces=unknown");
        if (auto separator = optionValue(args, i, "--separator")) {
            if (*separator != "," && *separator != ".")
                throw UsageError("--separator має бути \",\" або \".\", а не \"" + printableText(*separator) + "\"");
            request.decimalSeparator = (*separator)[0];
            request.separatorGiven = true;
            continue;
        }
        if (auto core = optionValue(args, i, "--core")) {
            if (*core == "sh")
                request.kind = CoreType::ShShaped;
            else if (*core == "gp")
                request.kind = CoreType::GOrPShaped;
            else
                throw UsageError("--core має бути sh або gp, а не \"" + printableText(*core) + "\"");
            continue;
        }
        if (readWindingOption(args, i, request.options))
            continue;
        if (arg.size() > 1 && arg[0] == '-')
            throw UsageError("невідомий параметр \"" + printableText(arg) + "\"");
        const std::size_t equals = arg.find('=');
        if (equals == std::string::npos)
            throw UsageError("очікується NAME=TEXT, а не \"" + printableText(arg) + "\"");
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const std::optional<judge::Field> field = judge::fieldByName(name);
        if (!field)
            throw UsageError("невідоме поле \"" + printableText(name) + "\" для --judge");
        request.texts[static_cast<std::size_t>(*field)] = arg.substr(equals + 1);
    }
    if (json && request.summary)
        throw UsageError("--summary не поєднується з --json");
    return request;
}

std::string judgeJson(const judge::Judgement &j)
{
    const winding::WindingResult &r = j.scheme.result;
    JsonWriter json;
    json.beginObject().key("judge").beginObject();
    json.key("kind").value(std::string_view(r.kind == CoreType::ShShaped ? "Ш" : "Г/П"));
    number(json, "stageRaa", j.stageRaa);
    json.key("taps").beginArray();
    for (std::size_t i = 0; i < j.taps.size(); ++i) {
        const judge::Tap &t = j.taps[i];
        json.item().beginObject();
        json.key("turns").value(static_cast<long long>(t.turns));
        number(json, "Ktr", t.ktr);
        number(json, "Raa", t.raa);
        number(json, "RnForStageRaa", t.rnForStageRaa);
        json.key("inUse").boolean(i == j.tapInUse);
        json.endObject();
    }
    json.endArray();
    number(json, "Lm", j.lm / 100);
    number(json, "Lw", j.lw / 100);
    number(json, "L1Required", j.l1Required);
    number(json, "LsRequired", j.lsRequired);
    json.key("D1FromR1");
    j.d1FromR1 ? json.number(*j.d1FromR1) : json.null();
    json.key("D2FromR2");
    j.d2FromR2 ? json.number(*j.d2FromR2) : json.null();
    json.key("interfaces");
    j.interfacesKnown ? json.value(static_cast<long long>(j.scheme.n)) : json.value(std::string_view("unknown"));
    json.key("scheme").beginObject();
    json.key("n").value(static_cast<long long>(j.scheme.n));
    json.key("valid").boolean(r.scheme.valid);
    json.key("reason");
    r.scheme.reason ? json.value(winding::schemeReasonName(*r.scheme.reason)) : json.null();
    json.endObject();
    quantity(json, "L1", j.l1);
    quantity(json, "Ls", j.ls);
    quantity(json, "C", j.c);
    json.key("response");
    writeResponseJson(json, r.response);
    number(json, "PmaxAtFlow", j.powerAtFlow.shown);
    json.key("powerAtFlow").beginObject();
    number(json, "fluxLimited", j.powerAtFlow.fluxLimited);
    number(json, "stage", j.powerAtFlow.stage);
    number(json, "shown", j.powerAtFlow.shown);
    json.key("limitedBy").value(judge::powerLimitName(j.powerAtFlow.limitedBy));
    json.endObject();
    number(json, "fminAtFullPower", j.fMinAtFullPower);
    json.key("flux").beginObject();
    json.key("steel").value(winding::steelKey(r.flux.steel));
    number(json, "Bpeak", r.flux.bPeak);
    number(json, "Blimit", r.flux.bLimit);
    json.key("fluxVerdict").value(winding::fluxVerdictName(r.flux.fluxVerdict));
    json.endObject();
    json.key("copper");
    writeCopperJson(json, r.copper);
    // The copper in the method's convention (class A, 20 °C), which the verdict judges.
    json.key("methodCopper");
    if (r.copper) {
        const judge::MethodCopper &m = j.methodCopper;
        json.beginObject();
        json.key("class").value(std::string_view("A"));
        number(json, "temperature", 20);
        number(json, "R1", m.r1);
        number(json, "R2", m.r2);
        number(json, "signalLoss", m.signalLoss);
        number(json, "efficiency", m.efficiency);
        number(json, "efficiencyTyped", m.efficiencyTyped);
        json.endObject();
    } else {
        json.null();
    }
    json.key("R1");
    r.primary ? json.number(r.primary->r) : json.null();
    json.key("R2");
    r.secondary ? json.number(r.secondary->r) : json.null();
    const winding::WindingResult &b = j.scheme.build;
    json.key("build").beginObject();
    json.key("build");
    b.build ? json.number(*b.build) : json.null();
    number(json, "available", b.available);
    json.key("buildRatio");
    b.buildRatio ? json.number(*b.buildRatio) : json.null();
    json.key("hint").value(judge::buildHintName(j.build.hint));
    json.key("radialExceeds").boolean(j.build.radialExceeds);
    json.key("layerWidthExceeds").boolean(j.build.layerWidthExceeds);
    number(json, "windingWidth", j.build.windingWidth / 1000);
    wound(json, "primary", j.build.primary);
    wound(json, "secondary", j.build.secondary);
    json.key("secondaryTurns").value(static_cast<long long>(b.secondary ? b.secondary->turns : 0));
    json.endObject();
    json.key("interleaved");
    if (j.interleaved) {
        const winding::WindingResult &i = j.interleaved->result;
        json.beginObject();
        json.key("n").value(static_cast<long long>(j.interleaved->n));
        json.key("Ls");
        i.lsPredicted ? json.number(j.ls.measured ? j.ls.value : *i.lsPredicted) : json.null();
        json.key("C");
        i.capacitance ? json.number(i.capacitance->total) : json.null();
        json.key("response");
        writeResponseJson(json, i.response);
        json.key("copper");
        writeCopperJson(json, i.copper);
        json.key("buildRatio");
        j.interleaved->build.buildRatio ? json.number(*j.interleaved->build.buildRatio) : json.null();
        json.key("buildHint").value(judge::buildHintName(j.interleavedBuild->hint));
        json.endObject();
    } else {
        json.null();
    }
    json.key("verdicts").beginObject();
    json.key("load").value(judge::verdictName(j.verdicts.load));
    json.key("powerAtFlow").value(judge::verdictName(j.verdicts.powerAtFlow));
    json.key("band").value(judge::verdictName(j.verdicts.band));
    json.key("copper").value(judge::verdictName(j.verdicts.copper));
    json.key("dissipation");
    j.verdicts.dissipation ? json.value(judge::verdictName(*j.verdicts.dissipation)) : json.null();
    json.endObject();
    const judge::Assumptions &a = j.assumptions;
    json.key("assumptions").beginObject();
    json.key("steel").value(winding::steelKey(a.steel));
    json.key("steelByDefault").boolean(a.steelByDefault);
    number(json, "Blimit", a.bLimit);
    json.key("BlimitByDefault").boolean(a.bLimitByDefault);
    number(json, "stacking", a.stacking);
    json.key("stackingByDefault").boolean(a.stackingByDefault);
    number(json, "muEff", a.muEff);
    json.key("muEffOfMethod").boolean(a.muEffOfMethod);
    json.key("lowCornerFollowsMuEff").boolean(a.lowCornerFollowsMuEff);
    json.key("grade").value(static_cast<long long>(a.grade));
    json.endObject();
    const judge::LoadLine &line = j.loadLine;
    json.key("loadLine").beginObject();
    number(json, "UaMin", line.uaMin);
    number(json, "IaMax", line.iaMax / 1000);
    number(json, "Ea", line.ea);
    number(json, "IaMin", line.iaMin / 1000);
    number(json, "IaNorm", line.iaNorm / 1000);
    optionalNumber(json, "PaMax", line.paMax);
    optionalNumber(json, "Uc1", line.uc1);
    number(json, "quiescentDissipation", line.quiescentDissipation);
    json.endObject();
    json.endObject().endObject();
    return json.take();
}

int runJudge(const std::vector<std::string> &args, char systemSeparator, std::ostream &out, std::ostream &err)
{
    try {
        const JudgeRequest request = parseJudgeArguments(args);
        if (request.help) {
            out << judgeUsageText();
            return 0;
        }
        const char separator = request.separatorGiven ? request.decimalSeparator : systemSeparator;
        const winding::WindingOptions options = windingOptionsFromTexts(request.options, separator);
        const auto read = judge::readJudgeEntry(request.texts, request.kind, separator);
        if (const auto *error = std::get_if<judge::FieldError>(&read))
            throw UsageError(judge::commandLineMessage(*error));
        const judge::Entry &entry = std::get<judge::Entry>(read);
        const judge::Judgement j = judge::judgeTransformer(entry, options);
        if (request.summary)
            out << present::judgeSummary(j, separator);
        else
            out << judgeJson(j) << '\n';
        return request.spiceFile ? writeJudgeSpice(entry, j, options, *request.spiceFile, 0, err) : 0;
    } catch (const UsageError &e) {
        err << "valvorix-calc: " << e.what() << '\n';
        return kUsageStatus;
    } catch (const CalcError &e) {
        // Figures the model's arithmetic cannot hold (a core of 1e308 cm, M of 1e-320): as a
        // normal run whose error box came up.
        err << "valvorix-calc: " << present::judgeStoppedLine(e.kind()) << '\n';
        return kCalculationErrorStatus;
    }
}

const char *judgeUsageText()
{
    // The form of --judge, its fields, and the winding options it takes.
    static const std::string text =
        "Використання: valvorix-calc --judge [--summary] [--spice=FILE.cir] [--separator=,|.] [--core=sh|gp]\n"
        "    [ПАРАМЕТР НАМОТКИ]... NAME=TEXT ...\n\n" +
        manual::groupHelpText(manual::Program::Calc, manual::kJudgeGroupTitle) + "\n" +
        manual::groupHelpText(manual::Program::Calc, manual::kWindingGroupTitle) + "\n" +
        manual::groupHelpText(manual::Program::Calc, manual::kSpiceGroupTitle) + "\nДокладніше: man valvorix-calc\n";
    return text.c_str();
}
