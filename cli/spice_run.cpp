#include "cli/spice_run.h"

#include "calc/spice/bench_netlist.h"
#include "calc/spice/stage_netlist.h"
#include "cli/analysis_files.h"
#include "cli/cli_options.h"
#include "cli/message_text.h"
#include "present/spice_texts.h"
#include "report/report_error.h"
#include "report/spice_file.h"

#include <QByteArray>
#include <QFile>

#include <ostream>

namespace {

// "; список з'єднань SPICE не записано", after a reason.
std::string notWritten()
{
    return "; " + std::string(present::kSpiceWhat) + " не записано";
}

int refuse(const std::string &reason, std::ostream &err)
{
    err << "valvorix-calc: " << reason << notWritten() << '\n';
    return kCannotWriteStatus;
}

int write(const std::string &netlist, const std::string &file, int status, std::ostream &err)
{
    try {
        saveSpiceFile(QFile::decodeName(QByteArray::fromStdString(file)), netlist);
    } catch (const ReportError &e) {
        err << "valvorix-calc: " << terminalText(e.text().toStdString()) << notWritten() << '\n';
        return kCannotWriteStatus;
    }
    return status;
}

} // namespace

std::string spiceFileName(const std::string &name)
{
    return outputFileName(name, "--spice", ".cir", std::string(present::kSpiceWhat));
}

int writeAnalysisSpice(const std::optional<present::AnalysisView> &view, const std::string &file, int status,
                       std::ostream &err)
{
    if (!view)
        return kCannotWriteStatus; // the reason is on stderr already
    const spice::DesignOutcome design = spice::designFromAnalysis(view->stage, view->kind, view->options);
    if (!design.design)
        return refuse(present::spiceRefusalText(*design.refusal), err);
    return write(spice::benchNetlist(*design.design), file, status, err);
}

int writeStageSpice(const TubeRun &tube, const std::optional<present::AnalysisView> &view, const std::string &file,
                    int status, std::ostream &err)
{
    if (!view)
        return kCannotWriteStatus; // the reason is on stderr already
    const spice::DesignOutcome design = spice::designFromAnalysis(view->stage, view->kind, view->options);
    if (!design.design)
        return refuse(present::spiceRefusalText(*design.refusal), err);
    const spice::StageOutcome stage = spice::stageNetlist(tube.analysis, *design.design);
    if (!stage.netlist)
        return refuse(spice::stageRefusalText(*stage.refusal), err);
    return write(*stage.netlist, file, status, err);
}

int writeJudgeSpice(const judge::Entry &entry, const judge::Judgement &judgement,
                    const winding::WindingOptions &options, const std::string &file, int status, std::ostream &err)
{
    const spice::DesignOutcome design = spice::designFromJudgement(entry, judgement, options);
    if (!design.design)
        return refuse(present::spiceRefusalText(*design.refusal), err);
    return write(spice::benchNetlist(*design.design), file, status, err);
}
