#include "cli/design_file_run.h"

#include "calc/text_to_number.h"
#include "cli/analysis_files.h"
#include "cli/cli_app.h"
#include "cli/cli_options.h"
#include "cli/judge_run.h"
#include "cli/message_text.h"
#include "design/bounded_file.h"
#include "design/design_file.h"
#include "design/design_messages.h"
#include "present/design_fields.h"
#include "present/winding_options.h"
#include "report/design_saving.h"
#include "report/report_error.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>

namespace {

using design::AnalysisOption;

// Whether the option `name` (alone or with a value) stands among the arguments.
bool given(const std::vector<std::string> &args, std::string_view name)
{
    return std::any_of(args.begin(), args.end(), [name](const std::string &arg) {
        return arg == name ||
               (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=');
    });
}

bool flag(const std::vector<std::string> &args, std::string_view name)
{
    return std::find(args.begin(), args.end(), name) != args.end();
}

struct DesignFileArguments {
    std::optional<std::string> designFile; // --design
    std::optional<std::string> saveFile;   // --save-design
    std::vector<std::string> rest;         // the other arguments, in their order
};

DesignFileArguments splitArguments(const std::vector<std::string> &args)
{
    DesignFileArguments split;
    const auto take = [&](std::size_t &i, std::string_view name, std::optional<std::string> &file) {
        std::optional<std::string> value = optionValue(args, i, name);
        if (!value)
            return false;
        if (file)
            throw UsageError(std::string(name) + " можна вказати лише один раз");
        if (value->empty())
            throw UsageError(std::string(name) + " потребує імені файла");
        file = std::move(value);
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!take(i, "--design", split.designFile) && !take(i, "--save-design", split.saveFile))
            split.rest.push_back(args[i]);
    return split;
}

// The decimal separator of the run: --separator's (the last one), else the locale's.
char runSeparator(const std::vector<std::string> &args, char systemSeparator)
{
    char separator = systemSeparator;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (auto value = optionValue(args, i, "--separator"); value && (*value == "," || *value == "."))
            separator = (*value)[0];
    return separator;
}

std::string coreOption(CoreType kind)
{
    return kind == CoreType::ShShaped ? "--core=sh" : "--core=gp";
}

// Whether the efficiency text is what the check would copy there from Kkd (the same number).
bool isKkdCopy(const std::string &efficiency, const std::string &kkd, char separator)
{
    const std::optional<ext::Real> e = parseNumber(efficiency, separator);
    const std::optional<ext::Real> k = parseNumber(kkd, separator);
    return e && k && *e == *k;
}

// The arguments that stand for the design before those of the command line.
std::vector<std::string> designArguments(const design::Design &d, const std::vector<std::string> &rest)
{
    std::vector<std::string> out;
    const auto option = [&out, &d](AnalysisOption o) {
        const std::string &text = d.analysis[o];
        if (!text.empty())
            out.push_back(std::string(design::kAnalysisCommandOptions[static_cast<std::size_t>(o)]) + "=" + text);
    };
    if (isJudgeRun(rest)) {
        if (d.judge) {
            for (const judge::FieldInfo &entry : judge::fieldInfos())
                if (const std::string &text = d.judge->fields[static_cast<std::size_t>(entry.field)]; !text.empty())
                    out.push_back(std::string(entry.name) + "=" + text);
            out.push_back(coreOption(d.judge->kind));
        }
        // The options the judge's window shows; its interfaces are its own entry.
        for (AnalysisOption o : {AnalysisOption::Steel, AnalysisOption::BLimit, AnalysisOption::AmpClass})
            option(o);
        return out;
    }
    const auto &names = designFieldNames();
    for (std::size_t i = 0; i < d.stage.size(); ++i)
        out.push_back(std::string(names[i]) + "=" + d.stage[i]);
    const bool cores = flag(rest, "--cores"); // the cores are what it looks for
    constexpr std::size_t kIz = 4, kEfficiency = 5, kKkd = 5;
    for (std::size_t i = cores ? kIz : 0; i < d.transformer.size(); ++i) {
        if (i == kEfficiency && isKkdCopy(d.transformer[i], d.stage[kKkd], d.decimalSeparator))
            continue;
        out.push_back(std::string(names[kFirstTransformerField + i]) + "=" + d.transformer[i]);
    }
    out.push_back(coreOption(d.core));
    if (flag(rest, "--analysis"))
        for (std::size_t i = 0; i < design::kAnalysisOptionCount; ++i)
            option(static_cast<AnalysisOption>(i));
    return out;
}

// The analysis options the command line gives, over the design's: each by its option's flag.
void applyOptionTexts(const present::WindingOptionTexts &texts, design::AnalysisTexts &analysis)
{
    for (present::WindingOption option : present::kAllWindingOptions) {
        if (!texts[option])
            continue;
        const auto at = std::find(design::kAnalysisCommandOptions.begin(), design::kAnalysisCommandOptions.end(),
                                  windingOptionFlag(option));
        if (at != design::kAnalysisCommandOptions.end())
            analysis.texts[static_cast<std::size_t>(at - design::kAnalysisCommandOptions.begin())] = *texts[option];
    }
}

// The design to save: `base` with what the command line gives over it.
design::Design savedDesign(design::Design d, const std::vector<std::string> &rest)
{
    const bool coreGiven = given(rest, "--core");
    if (isJudgeRun(rest)) {
        const JudgeRequest request = parseJudgeArguments(rest);
        design::JudgeTexts judge = d.judge.value_or(design::JudgeTexts{});
        bool any = d.judge.has_value() || coreGiven;
        for (std::size_t i = 0; i < judge::kFieldCount; ++i)
            if (!request.texts[i].empty()) {
                judge.fields[i] = request.texts[i];
                any = true;
            }
        if (coreGiven)
            judge.kind = request.kind;
        if (any)
            d.judge = judge;
        applyOptionTexts(request.options, d.analysis);
        return d;
    }
    const CliOptions options = parseArguments(rest);
    for (const auto &[index, text] : options.fields) {
        if (index < kFirstTransformerField)
            d.stage[index] = text;
        else
            d.transformer[index - kFirstTransformerField] = text;
    }
    if (coreGiven)
        d.core = options.core;
    applyOptionTexts(options.winding, d.analysis);
    return d;
}

// Writes the design; returns the exit status, which a failure replaces with 73.
int saveDesign(const design::Design &d, const std::string &file, int status, std::ostream &err)
{
    try {
        saveDesignFile(QFile::decodeName(QByteArray::fromStdString(file)),
                       design::writeDesign(d, design::programName()));
    } catch (const ReportError &e) {
        err << "valvorix-calc: " << e.text().toStdString() << "; проект не записано\n";
        return kCannotWriteStatus;
    }
    return status;
}

} // namespace

int runWithDesignFile(const std::vector<std::string> &args, char systemSeparator, std::ostream &err,
                      const ArgumentsRun &run)
{
    DesignFileArguments split;
    design::Design base;
    try {
        split = splitArguments(args);
        if (!split.designFile && !split.saveFile)
            return run(args);
        if (given(split.rest, "--batch"))
            throw UsageError("--design і --save-design не поєднуються з --batch");
        if (flag(split.rest, "--help") || flag(split.rest, "-h"))
            return run(split.rest);
        const char separator = runSeparator(split.rest, systemSeparator);
        base.decimalSeparator = separator;
        if (split.designFile) {
            const std::string shown = printableText(*split.designFile, 200);
            auto bytes = design::readBoundedFile(*split.designFile, design::kFileSizeLimit);
            if (const auto *error = std::get_if<design::FileError>(&bytes))
                throw UsageError(design::fileErrorText(*error, shown));
            auto read = design::readDesign(std::get<std::string>(bytes));
            if (const auto *error = std::get_if<design::ReadError>(&read))
                throw UsageError(design::readErrorText(*error, shown));
            const auto &opened = std::get<design::ReadDesign>(read);
            if (!opened.missing.empty())
                err << "valvorix-calc: " << design::missingMembersText(opened.missing, shown) << '\n';
            base = design::withSeparator(opened.design, separator);
        }
    } catch (const UsageError &e) {
        err << "valvorix-calc: " << e.what() << '\n';
        return kUsageStatus;
    }

    std::vector<std::string> expanded =
        split.designFile ? designArguments(base, split.rest) : std::vector<std::string>{};
    expanded.insert(expanded.end(), split.rest.begin(), split.rest.end());
    const int status = run(expanded);
    if (!split.saveFile || status == kUsageStatus)
        return status;
    design::Design toSave;
    try {
        toSave = savedDesign(base, split.rest);
    } catch (const UsageError &e) {
        err << "valvorix-calc: " << e.what() << '\n';
        return kUsageStatus;
    }
    return saveDesign(toSave, *split.saveFile, status, err);
}
