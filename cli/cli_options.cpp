#include "cli/cli_options.h"

#include "cli/message_text.h"
#include "cli/spice_run.h"
#include "manual/help_text.h"
#include "present/design_fields.h"

#include <algorithm>
#include <string_view>
#include <variant>

namespace {

// --cores takes the stage and the transformer window's Iz and efficiency; the core is what it finds.
void checkCoresOptions(const CliOptions &options)
{
    if (options.batchFile)
        throw UsageError("--cores не поєднується з --batch");
    if (options.analysis || options.sheetFile || options.plotFile)
        throw UsageError("--cores не поєднується з --analysis, --sheet і --plot");
    if (options.coresFrom && *options.coresFrom != "builtin" && !options.myCoresFile)
        throw UsageError("--cores-from=" + *options.coresFrom + " потребує --my-cores=FILE");
    for (const auto &[index, text] : options.fields)
        if (index >= kFirstTransformerField && index < kFirstTransformerField + 4)
            throw UsageError("--cores підбирає осердя сам: поле " + std::string(designFieldNames()[index]) +
                             " не потрібне");
}

// --spice writes the transformer of --analysis or the stage of --tube (--judge reads its own).
void checkSpiceOption(const CliOptions &options)
{
    if (!options.spiceFile)
        return;
    for (const auto &[given, name] :
         {std::pair{options.batchFile.has_value(), "--batch"}, std::pair{options.cores, "--cores"},
          std::pair{options.fit.pointsFile.has_value(), "--fit-tube"}})
        if (given)
            throw UsageError("--spice не поєднується з " + std::string(name));
    if (!options.analysis && !options.tube.name)
        throw UsageError("--spice потребує --analysis, --tube або --judge");
}

} // namespace

std::string outputFileName(const std::string &name, std::string_view option, std::string_view extension,
                           std::string_view format)
{
    if (name.empty())
        throw UsageError(std::string(option) + " потребує імені файла");
    const bool matches =
        name.size() > extension.size() &&
        std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                   [](char e, char c) { return e == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (!matches)
        throw UsageError(std::string(option) + " записує лише " + std::string(format) +
                         ": ім'я файла має закінчуватися на " + std::string(extension) + ", а не \"" +
                         printableText(name) + "\"");
    return name;
}

std::optional<std::string> optionValue(const std::vector<std::string> &args, std::size_t &i, std::string_view name)
{
    const std::string_view arg = args[i];
    if (arg.substr(0, name.size()) != name)
        return std::nullopt;
    const std::string_view rest = arg.substr(name.size());
    if (rest.empty()) {
        if (i + 1 >= args.size())
            throw UsageError("параметр " + std::string(name) + " потребує значення");
        return args[++i];
    }
    if (rest[0] != '=')
        return std::nullopt;
    return std::string(rest.substr(1));
}

std::string windingOptionFlag(present::WindingOption option)
{
    return "--" + std::string(present::windingOptionKey(option));
}

bool readWindingOption(const std::vector<std::string> &args, std::size_t &i, present::WindingOptionTexts &texts)
{
    for (present::WindingOption option : present::kAllWindingOptions)
        if (auto value = optionValue(args, i, windingOptionFlag(option))) {
            texts.set(option, std::move(*value));
            return true;
        }
    return false;
}

winding::WindingOptions windingOptionsFromTexts(const present::WindingOptionTexts &texts, char separator)
{
    auto read = present::parseWindingOptions(texts, separator);
    if (const auto *problem = std::get_if<present::WindingOptionProblem>(&read))
        throw windingOptionError(*problem);
    return std::get<winding::WindingOptions>(std::move(read));
}

UsageError windingOptionError(const present::WindingOptionProblem &problem)
{
    return UsageError(windingOptionFlag(problem.option) + " " + problem.verb + " " + problem.wanted + ", а не \"" +
                      printableText(problem.text) + "\"");
}

CliOptions parseArguments(const std::vector<std::string> &args)
{
    CliOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--cores") {
            options.cores = true;
        } else if (auto file = optionValue(args, i, "--my-cores")) {
            if (file->empty())
                throw UsageError("--my-cores потребує імені файла");
            options.myCoresFile = *file;
        } else if (auto from = optionValue(args, i, "--cores-from")) {
            if (*from != "builtin" && *from != "mine" && *from != "both")
                throw UsageError("--cores-from має бути builtin, mine або both, а не \"" + printableText(*from) + "\"");
            options.coresFrom = *from;
        } else if (arg == "--analysis") {
            options.analysis = true;
        } else if (auto sheet = optionValue(args, i, "--sheet")) {
            options.sheetFile = outputFileName(*sheet, "--sheet", ".pdf", "PDF");
        } else if (auto plot = optionValue(args, i, "--plot")) {
            options.plotFile = outputFileName(*plot, "--plot", ".svg", "SVG");
        } else if (auto spice = optionValue(args, i, "--spice")) {
            options.spiceFile = spiceFileName(*spice);
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (auto separator = optionValue(args, i, "--separator")) {
            if (*separator != "," && *separator != ".")
                throw UsageError("--separator має бути \",\" або \".\", а не \"" + printableText(*separator) + "\"");
            options.decimalSeparator = (*separator)[0];
        } else if (auto core = optionValue(args, i, "--core")) {
            if (*core == "sh")
                options.core = CoreType::ShShaped;
            else if (*core == "gp")
                options.core = CoreType::GOrPShaped;
            else
                throw UsageError("--core має бути sh або gp, а не \"" + printableText(*core) + "\"");
        } else if (auto file = optionValue(args, i, "--batch")) {
            if (options.batchFile)
                throw UsageError("--batch можна вказати лише один раз");
            if (file->empty())
                throw UsageError("--batch потребує імені файла або -");
            options.batchFile = *file;
        } else if (readWindingOption(args, i, options.winding)) {
        } else if (readTubeOption(args, i, options.tube)) {
        } else if (readFitOption(args, i, options.fit)) {
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError("невідомий параметр \"" + printableText(arg) + "\"");
        } else {
            const std::size_t equals = arg.find('=');
            if (equals == std::string::npos)
                throw UsageError("очікується NAME=TEXT, а не \"" + printableText(arg) + "\"");
            const std::string_view name = std::string_view(arg).substr(0, equals);
            const auto index = designFieldIndex(name);
            if (!index)
                throw UsageError("невідоме поле \"" + printableText(name) + "\"");
            options.fields.emplace_back(*index, arg.substr(equals + 1));
        }
    }
    if (options.batchFile && !options.fields.empty())
        throw UsageError("--batch не поєднується з NAME=TEXT");
    if (options.batchFile && (options.analysis || options.sheetFile || options.plotFile))
        throw UsageError("--analysis, --sheet і --plot не поєднуються з --batch");
    checkSpiceOption(options);
    if (options.cores)
        checkCoresOptions(options);
    else if (options.myCoresFile || options.coresFrom)
        throw UsageError("--my-cores і --cores-from потребують --cores");
    // --cores takes the steel of the catalogue's plates, as the advisor's window does; the rest of
    // the model's options belong to the analysis.
    for (const present::WindingOption option : present::kAllWindingOptions)
        if (options.winding[option] && !options.analysis && !(options.cores && option == present::WindingOption::Steel))
            throw UsageError(windingOptionFlag(option) + " потребує --analysis");
    checkTubeOptions(options.tube, options.json, options.batchFile.has_value(), options.cores);
    checkFitOptions(options);
    return options;
}

const char *usageText()
{
    static const std::string text = manual::helpText(manual::Program::Calc);
    return text.c_str();
}
