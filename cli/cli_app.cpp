#include "cli/cli_app.h"

#include "cli/analysis_files.h"
#include "cli/analysis_json.h"
#include "cli/analysis_text.h"
#include "cli/batch_run.h"
#include "cli/cli_options.h"
#include "cli/cores_run.h"
#include "cli/design_file_run.h"
#include "cli/design_output.h"
#include "cli/design_run.h"
#include "cli/fit_run.h"
#include "cli/judge_run.h"
#include "cli/message_text.h"
#include "cli/spice_run.h"
#include "cli/system_separator.h"
#include "cli/tube_json.h"
#include "cli/tube_run.h"
#include "manual/help_text.h"
#include "present/design_fields.h"
#include "present/spice_texts.h"
#include "present/tube_entries.h"
#include "present/tube_plots.h"
#include "present/tube_texts.h"

#include <filesystem>
#include <fstream>

namespace {

int runBatchFile(const CliOptions &options, char separator, std::istream &in, std::ostream &out, std::ostream &err)
{
    const BatchSettings settings{options.core, separator};
    if (*options.batchFile == "-")
        return runBatch(in, settings, out, err);
    std::error_code ignored;
    std::ifstream file;
    if (!std::filesystem::is_directory(*options.batchFile, ignored))
        file.open(*options.batchFile, std::ios::binary);
    if (!file.is_open())
        throw UsageError("не вдається прочитати файл \"" + printableText(*options.batchFile, 200) + "\"");
    return runBatch(file, settings, out, err);
}

// "аркуш не записано", "аркуш і графік не записано", … as requested.
std::string filesNotWritten(const CliOptions &options)
{
    std::vector<std::string> what;
    if (options.sheetFile)
        what.emplace_back("аркуш");
    if (options.plotFile)
        what.emplace_back("графік");
    if (options.spiceFile)
        what.emplace_back(present::kSpiceWhat);
    std::string text;
    for (std::size_t i = 0; i < what.size(); ++i)
        text += (i == 0 ? "" : i + 1 == what.size() ? " і " : ", ") + what[i];
    return text + " не записано";
}

// Writes --sheet and --plot of the run's analysis; returns the exit status, which a failure replaces.
int writeAnalysisFiles(const CliOptions &options, const std::optional<present::AnalysisView> &view,
                       const std::optional<present::SheetTube> &tube, char separator, int status, std::ostream &err)
{
    if (!options.sheetFile && !options.plotFile)
        return status;
    if (!view)
        return kCannotWriteStatus; // the reason is on stderr already
    const AnalysisFileWriter writer = analysisFileWriter();
    if (!writer) {
        err << "valvorix-calc: ця збірка не записує аркуш і графік\n";
        return kCannotWriteStatus;
    }
    AnalysisFileRequest files;
    files.view = *view;
    files.header = present::sheetHeader(view->stage, tube ? tube->analysis.name : std::string(), separator);
    files.header.tube = tube;
    files.decimalSeparator = separator;
    files.sheetFile = options.sheetFile;
    files.plotFile = options.plotFile;
    try {
        writer(files);
    } catch (const std::exception &e) {
        err << "valvorix-calc: " << terminalText(e.what()) << '\n';
        return kCannotWriteStatus;
    }
    return status;
}

// The design's tube as the window shows it: the handbook's figures where a row has this Ea and Uc1,
// the design's Pa max for the hyperbola.
present::PublishedPoint publishedOf(const TubeRun &tube, const DesignReport &report)
{
    return present::publishedAt(tube.request.name, tube.request.ea, tube.request.uc1, report.stage.PaMax);
}

// Writes --plot-curves; returns the exit status, which a failure replaces.
int writeTubePlot(const TubeRun &tube, const DesignReport &report, char separator, int status, std::ostream &err)
{
    const std::string &file = *tube.plotFile;
    if (!tube.analysis.model) {
        err << "valvorix-calc: графік кривих не записано\n"; // why stands on the line before
        return kCannotWriteStatus;
    }
    const TubePlotWriter writer = tubePlotWriter();
    if (!writer) {
        err << "valvorix-calc: ця збірка не записує графік кривих\n";
        return kCannotWriteStatus;
    }
    tube::TubeAnalysis drawn = tube.analysis;
    if (!drawn.curves) // the JSON carries them only with --curves; the plot always draws them
        drawn.curves = tube::curveFamily(drawn.stage.params, drawn.stage.connection, drawn.stage.ea, drawn.uc1);
    TubePlotRequest request;
    request.plot = present::tubeCurvesPlot(drawn, publishedOf(tube, report).paMax, separator);
    request.decimalSeparator = separator;
    request.file = file;
    try {
        writer(request);
    } catch (const std::exception &e) {
        err << "valvorix-calc: " << printableText(e.what(), 400) << '\n';
        return kCannotWriteStatus;
    }
    return status;
}

int runArguments(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err)
{
    if (isJudgeRun(args)) // its own fields and options
        return runJudge(args, systemDecimalSeparator(), out, err);
    try {
        const CliOptions options = parseArguments(args);
        if (options.help) {
            out << usageText();
            return 0;
        }
        if (options.version) {
            out << manual::versionText(manual::Program::Calc);
            return 0;
        }
        const char separator = options.decimalSeparator ? *options.decimalSeparator : systemDecimalSeparator();
        const winding::WindingOptions windingOptions = windingOptionsFromTexts(options.winding, separator);
        if (options.batchFile)
            return runBatchFile(options, separator, in, out, err);
        if (options.cores)
            return runCores(options, separator, out, err);
        if (options.fit.pointsFile)
            return runFit(options, separator, out, err);

        DesignRequest request;
        request.core = options.core;
        request.decimalSeparator = separator;
        request.windingOptions = windingOptions;
        for (const auto &[index, text] : options.fields)
            request.texts[index] = text; // a NAME given twice: the last one counts
        // The tube model fills the curve-read fields not given before the design runs; with
        // --my-tubes it looks among the builder's own tubes too (the list lives as long as the run).
        std::vector<tube::ModelSet> withOwn;
        if (options.fit.myTubesFile)
            withOwn = setsWithOwnTubes(*options.fit.myTubesFile, err);
        const std::optional<TubeRun> tube =
            options.tube.name
                ? std::optional<TubeRun>(
                      runTube(options.tube, request, options.fit.myTubesFile ? withOwn : tube::builtInModelSets()))
                : std::nullopt;
        const DesignReport report = runDesign(request);
        const bool files = options.sheetFile || options.plotFile || options.spiceFile;
        // The analysis, once for the summary, the JSON and the files.
        const std::optional<present::AnalysisView> view =
            options.analysis || files ? designView(report) : std::optional<present::AnalysisView>();
        // Loudspeaker taps must suit the calculated design: its Rn among them, every tap a whole turn.
        if (view)
            if (const auto problem = present::tapsDesignProblem(options.winding, view->stage.Rn,
                                                                analysis::shownTurns(view->stage.N2), separator))
                throw windingOptionError(*problem);
        const std::optional<std::string> refusal =
            (options.analysis || files) && !view ? analysisRefusal(report) : std::optional<std::string>();
        if (options.json) {
            std::string line = options.analysis ? designToJson(report, view) : designToJson(report);
            if (tube)
                appendTubeMember(line, *tube);
            out << line << '\n';
        } else {
            out << designSummary(report);
            if (options.analysis && view)
                out << analysisSummary(*view, separator);
            if (tube)
                out << present::tubeSummary(tube->analysis, tube->request.drive, tube->filled,
                                            printableText(tube->analysis.name, 200), separator);
        }
        if (tube)
            if (const std::optional<std::string> missing = tubeWithoutModel(*tube))
                err << "valvorix-calc: " << *missing << '\n';
        if (refusal)
            err << "valvorix-calc: " << *refusal << (files ? "; " + filesNotWritten(options) : std::string()) << '\n';
        // The sheet's page of the tube on its curves, where --tube names a modelled tube.
        std::optional<present::SheetTube> sheetTube;
        if (tube && options.sheetFile)
            sheetTube = present::sheetTube(present::DesignTube{tube->request, publishedOf(*tube, report)},
                                           tube::builtInModelSets());
        int status = writeAnalysisFiles(options, view, sheetTube, separator, designExitStatus(report), err);
        if (tube && tube->plotFile)
            status = writeTubePlot(*tube, report, separator, status, err);
        if (options.spiceFile) // with --tube the whole stage, else the transformer of --analysis
            status = tube ? writeStageSpice(*tube, view, *options.spiceFile, status, err)
                          : writeAnalysisSpice(view, *options.spiceFile, status, err);
        return status;
    } catch (const UsageError &e) {
        err << "valvorix-calc: " << e.what() << '\n';
        return kUsageStatus;
    }
}

} // namespace

int runCli(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err)
{
    // --design and --save-design stand for arguments and write a file after the run.
    return runWithDesignFile(args, systemDecimalSeparator(), err, [&](const std::vector<std::string> &expanded) {
        return runArguments(expanded, in, out, err);
    });
}
