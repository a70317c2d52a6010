#pragma once

#include "calc/transformer.h"
#include "cli/fit_options.h"
#include "cli/tube_options.h"
#include "present/winding_options.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A command line that cannot be run; its message is one line for stderr.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CliOptions {
    std::optional<char> decimalSeparator;                    // --separator; nullopt: the locale's
    CoreType core = CoreType::ShShaped;                      // --core=sh|gp
    bool json = false;                                       // --json
    bool help = false;                                       // --help
    bool version = false;                                    // --version
    bool cores = false;                                      // --cores: the catalogue cores that fit the stage
    std::optional<std::string> myCoresFile;                  // --my-cores=FILE: the builder's own cores
    std::optional<std::string> coresFrom;                    // --cores-from=builtin|mine|both
    bool analysis = false;                                   // --analysis: the analysis in the output
    std::optional<std::string> sheetFile;                    // --sheet=FILE.pdf, the analysis sheet
    std::optional<std::string> plotFile;                     // --plot=FILE.svg, the response plot
    std::optional<std::string> spiceFile;                    // --spice=FILE.cir, the netlist (cli/spice_run.h)
    std::optional<std::string> batchFile;                    // --batch FILE.csv, "-" for stdin
    std::vector<std::pair<std::size_t, std::string>> fields; // NAME=TEXT, NAME as its design field index
    present::WindingOptionTexts winding;                     // --grade … --mismatch, the winding model's options
    TubeOptionTexts tube;                                    // --tube … --curves, the tube model's options
    FitOptionTexts fit;                                      // --fit-tube, --form, --save-tube, --my-tubes
};

// The value of "--name=value" or "--name value" when args[i] is the option `name`, advancing `i`
// past a separate value; nullopt for another argument. Throws UsageError when the value is missing.
std::optional<std::string> optionValue(const std::vector<std::string> &args, std::size_t &i, std::string_view name);

// The winding model's options on the command line: "--" and the option's key ("--grade", …).
std::string windingOptionFlag(present::WindingOption option);

// If args[i] is one of the winding model's options, keeps its text in `texts` (advancing `i` past
// a separate value) and returns true.
bool readWindingOption(const std::vector<std::string> &args, std::size_t &i, present::WindingOptionTexts &texts);

// The options with the model's defaults for whatever is not given, read with the decimal
// separator of the run. Throws UsageError naming the option whose value the option's rule refuses:
// "--grade має бути 1 або 2, а не \"3\"".
winding::WindingOptions windingOptionsFromTexts(const present::WindingOptionTexts &texts, char decimalSeparator);
// The usage error of a refused option: "--taps має містити різні опори, а не \"8,16,8\"".
UsageError windingOptionError(const present::WindingOptionProblem &problem);

// The file name given to `option`, which must end in `extension` in any case ("--plot записує лише SVG:
// ім'я файла має закінчуватися на .svg, а не \"x.png\"") so that a viewer does not take one format for
// another; throws UsageError naming the option.
std::string outputFileName(const std::string &name, std::string_view option, std::string_view extension,
                           std::string_view format);

// Reads the arguments after the program name; throws UsageError on an unknown option or NAME.
CliOptions parseArguments(const std::vector<std::string> &args);

// The text printed by --help (manual/help_text.h).
const char *usageText();
