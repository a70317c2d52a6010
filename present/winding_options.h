#pragma once

#include "calc/winding/options.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The rules of the wound-transformer model's options a builder may set, read from texts: the
// analysis window's row, the judge's window and valvorix-calc (--grade … --mismatch) all give their
// texts here and get the same options back, or the same named problem.
namespace present {

enum class WindingOption { Grade, Interfaces, Steel, BLimit, Ri, AmpClass, Temperature, Mu, Mismatch, Ul, Taps };
inline constexpr std::size_t kWindingOptionCount = 11;
inline constexpr WindingOption kAllWindingOptions[kWindingOptionCount] = {
    WindingOption::Grade,    WindingOption::Interfaces, WindingOption::Steel,       WindingOption::BLimit,
    WindingOption::Ri,       WindingOption::AmpClass,   WindingOption::Temperature, WindingOption::Mu,
    WindingOption::Mismatch, WindingOption::Ul,         WindingOption::Taps};

// The hottest winding the model accepts, °C: the polyester-imide enamel of grade 1 and 2 winding
// wire is rated for continuous use at about 200 °C and survives short runs above it; far beyond,
// the enamel and the bobbin are destroyed long before the copper figure matters.
inline constexpr double kHottestWinding = 250;

// The option's key: "grade", "interfaces", "steel", "b-limit", "ri", "class", "temperature", "mu",
// "mismatch", "ul", "taps" (valvorix-calc's --KEY; the steel's and the class's values are keys too:
// "grain-oriented", "AB").
std::string_view windingOptionKey(WindingOption option);
// Its caption as the windows name it: "Межа B, Тл", "Температура, °C" …
std::string_view windingOptionCaption(WindingOption option);

// The texts of the options given (nullopt: not given, the model's default holds).
struct WindingOptionTexts {
    std::array<std::optional<std::string>, kWindingOptionCount> texts;

    void set(WindingOption option, std::string text) { texts[static_cast<std::size_t>(option)] = std::move(text); }
    const std::optional<std::string> &operator[](WindingOption option) const
    {
        return texts[static_cast<std::size_t>(option)];
    }
    // The first option given, in the order of kAllWindingOptions; nullopt when none is.
    std::optional<WindingOption> firstGiven() const;
};

// A text that the option's rule refuses: which option, what it must be ("1 або 2", "числом більше 0
// (Тл)"), and the text as given; `verb` joins them ("має бути", or "має містити" for a list).
struct WindingOptionProblem {
    WindingOption option;
    std::string wanted;
    std::string text;
    std::string verb = "має бути";
};

// The loudspeaker impedances of a taps text, as typed: split at ';' when the text holds one (a
// comma in it is then the decimal comma: "3,2; 8"), otherwise at ','; each part, spaces around it
// trimmed, read as a number field with `separator`. A part that is not a number is nullopt; ""
// gives no parts.
std::vector<std::optional<double>> tapListParts(std::string_view text, char separator);

// The options with the model's defaults for what is not given, or the first option (in the order
// of kAllWindingOptions) whose text is not in its list, not a number (read as every number field of
// the program is, with `separator`) or out of range.
std::variant<winding::WindingOptions, WindingOptionProblem> parseWindingOptions(const WindingOptionTexts &texts,
                                                                                char separator);

// The problem of a taps list that reads but does not suit the design with the load `rn` (Ω) and
// `n2` secondary turns: its Rn is not among them, or a tap gets no whole turn (winding::checkTaps());
// nullopt when the list suits it, or when no taps are given.
std::optional<WindingOptionProblem> tapsDesignProblem(const WindingOptionTexts &texts, double rn, long long n2,
                                                      char separator);

// The problem as a window says it: "«Температура, °C» має бути числом більше -234,45 і не
// більше 250 (°C)." and, for a field that may be left empty, " або порожнім" before the full stop.
std::string windingOptionProblemText(const WindingOptionProblem &problem, bool mayBeEmpty);

// The problem of an option that only a design file sets (the analysis window does not show the
// mismatch of the arms): "Розбаланс плечей у файлі проекту («1,5») має бути числом від 0 до 1."
std::string designFileOptionProblemText(const WindingOptionProblem &problem);

} // namespace present
