#pragma once

#include "calc/transformer.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What a builder enters to have a transformer judged: the stage, the core, the windings as wound
// and, optionally, what an LCR meter measured. The window and valvorix-calc --judge read the same
// texts through readJudgeEntry(), so both refuse the same entries with the same words.
namespace judge {

enum class Field {
    // The stage, as on the first window.
    Pout,
    Ea,
    Flow,
    Fhigh,
    Rn,
    Kkd,
    M,
    Ri,
    UaMin,
    IaMax,
    IaMin,
    IaNorm,
    // The core, cm.
    CoreA,
    CoreB,
    CoreY,
    CoreH,
    // The windings as wound.
    N1,
    D1,
    R1,
    N2,
    N2b,
    N2c,
    D2,
    R2,
    Interfaces,
    // Measured with an LCR meter, H.
    L1,
    Ls,
    // The rest of a design run's fields, so that a design's own command line is judged as it
    // stands: the grid bias and the anode dissipation limit (the load line's dissipation
    // verdict), the current Iz (accepted, not used) and the transformer window's efficiency.
    Uc1,
    PaMax,
    Iz,
    Efficiency,
    // The windings as wound: wires in parallel (default 1; D1, D2 are one wire's diameter), and
    // the turns per layer or the layers per coil (optional, one of the two for each winding).
    S1,
    S2,
    Tpl1,
    Tpl2,
    Layers1,
    Layers2,
};
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Layers2) + 1;

// A field and its name; its caption is the window's (present/judge_fields.h).
struct FieldInfo {
    Field field;
    std::string_view name; // valvorix-calc's NAME; the stage's and the core's are the design's NAMEs
};
const std::array<FieldInfo, kFieldCount> &fieldInfos();
const FieldInfo &fieldInfo(Field field);
// The field of a command-line NAME (case matters), nullopt for another name.
std::optional<Field> fieldByName(std::string_view name);

// The stage fields the first window holds, with the number of its edit (Edit1 … Edit14).
struct FirstWindowField {
    Field field;
    int edit;
};
inline constexpr std::array<FirstWindowField, 14> kFromFirstWindow = {{
    {Field::Pout, 1},
    {Field::Ea, 2},
    {Field::Flow, 3},
    {Field::Fhigh, 4},
    {Field::Rn, 5},
    {Field::Kkd, 6},
    {Field::M, 7},
    {Field::Uc1, 8},
    {Field::PaMax, 9},
    {Field::Ri, 10},
    {Field::UaMin, 11},
    {Field::IaMax, 12},
    {Field::IaMin, 13},
    {Field::IaNorm, 14},
}};

// The interface count's text for "I do not know" ("не знаю" in the window, "unknown" on the command line).
inline constexpr std::string_view kUnknownInterfaces = "не знаю";
inline constexpr std::string_view kUnknownInterfacesName = "unknown";

inline constexpr int kMaxTaps = 3;

// The entry read into numbers.
struct Stage {
    double pOut = 0;                  // W
    double ea = 0;                    // V
    double fLow = 0;                  // Hz
    double fHigh = 0;                 // Hz
    double rn = 0;                    // Ω, the loudspeaker
    double kkd = 0;                   // fraction, the efficiency the stage was designed for
    double m = 0;                     // tubes per arm
    double ri = 0;                    // Ω per tube
    double uaMin = 0;                 // V
    double iaMax = 0;                 // mA per tube
    double iaMin = 0;                 // mA
    double iaNorm = 0;                // mA
    std::optional<double> uc1;        // V, the grid bias as typed (with its sign)
    std::optional<double> paMax;      // W, the anode dissipation limit of one tube
    std::optional<double> iz;         // mA, accepted with a design's fields, not used
    std::optional<double> efficiency; // fraction, the transformer window's efficiency

    // The efficiency the transformer was sized for: the transformer window's when given, else
    // the first window's Kkd (which a design run copies there).
    double transformerEfficiency() const { return efficiency.value_or(kkd); }
};

struct Entry {
    Stage stage;
    CoreType kind = CoreType::ShShaped;
    double a = 0, b = 0, y = 0, h = 0;         // cm
    long long n1 = 0;                          // whole primary, with a centre tap
    std::optional<double> d1, r1;              // mm nominal; Ω measured (at least one of them)
    std::vector<long long> taps;               // secondary turns of each tap, 1 … 3, as entered
    std::optional<double> d2, r2;              // mm; Ω of the whole secondary, measured
    std::optional<int> interfaces;             // nullopt: "не знаю"
    std::optional<double> l1, ls;              // H, measured
    long long s1 = 1, s2 = 1;                  // wires in parallel: the primary's, the whole secondary's
    std::optional<long long> tpl1, tpl2;       // turns per layer as wound
    std::optional<long long> layers1, layers2; // layers per coil as wound
};

// A refused entry: the field and what is wrong with it, a phrase that follows the field's name
// ("має бути додатним числом").
struct FieldError {
    Field field;
    std::string problem;
};

// The texts of every field (empty: not given), numbers with `separator`.
using EntryTexts = std::array<std::string, kFieldCount>;
std::variant<Entry, FieldError> readJudgeEntry(const EntryTexts &texts, CoreType kind, char separator);

// "поле N1 має бути …" for the command line; the window names the field by its caption.
std::string commandLineMessage(const FieldError &error);

} // namespace judge
