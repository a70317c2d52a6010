#pragma once

#include "calc/judge/judge_fields.h"
#include "calc/stage_check.h"
#include "calc/transformer.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A design kept in a file: the texts of the windows' fields exactly as they stand, the core kind,
// the handbook tube's name, the analysis options and, when used, the tube model and the judge's
// entries, as one JSON object in UTF-8 (docs/design-file.md). Texts stay texts, so any design,
// even an unfinished one, reads back as it was written; members this program does not know are
// kept, in their place, when it writes the design again.
namespace design {

// The format's name and version. A file of a later minor version is read (its new members are
// kept); a later major version is refused.
inline constexpr std::string_view kFormatName = "valvorix-design";
inline constexpr int kFormatMajor = 1;
inline constexpr int kFormatMinor = 1;

// The largest design file read, in bytes (a design is about 2 KB; the rest is room for members of
// later versions).
inline constexpr std::size_t kFileSizeLimit = 1024 * 1024;

// Objects nested deeper than this are refused (a design needs two levels).
inline constexpr int kDepthLimit = 32;

// The analysis options as the analysis window's row holds them, each a text; "" is the option's
// default (the steel by the core kind, interfaces chosen automatically, the B limit of the steel,
// the record's Ri, the method's μ_eff, the model's mismatch of the arms).
// The screen tap fraction and the loudspeaker taps ("" for none) came with format 1.1: a file
// without them has no taps, and they are written only when set.
enum class AnalysisOption { Grade, Steel, BLimit, Interfaces, Ri, AmpClass, Temperature, Mu, Mismatch, Ul, Taps };
inline constexpr std::size_t kAnalysisOptionCount = 11;
// The members' names, in the order of AnalysisOption.
inline constexpr std::array<std::string_view, kAnalysisOptionCount> kAnalysisOptionNames = {
    "grade", "steel", "bLimit", "interfaces", "ri", "class", "temperature", "mu", "mismatch", "ul", "taps"};
// valvorix-calc's option for each, in the same order.
inline constexpr std::array<std::string_view, kAnalysisOptionCount> kAnalysisCommandOptions = {
    "--grade",       "--steel", "--b-limit",  "--interfaces", "--ri",  "--class",
    "--temperature", "--mu",    "--mismatch", "--ul",         "--taps"};

struct AnalysisTexts {
    // grade "1" or "2"; steel "", "hot-rolled", "cold-rolled-no", "grain-oriented" or "amorphous";
    // interfaces "" or a whole number; class "A" or "AB"; the others numbers as typed.
    // ul "" or a number; taps "" or a list of impedances (present::tapListParts()).
    std::array<std::string, kAnalysisOptionCount> texts = {"2", "", "", "", "", "AB", "60", "", "", "", ""};

    std::string &operator[](AnalysisOption option) { return texts[static_cast<std::size_t>(option)]; }
    const std::string &operator[](AnalysisOption option) const { return texts[static_cast<std::size_t>(option)]; }
    bool operator==(const AnalysisTexts &) const = default;
};

// The tube model of the stage (its window fills these): the model's name, where its data come
// from, how the tube is connected, and the anode-to-anode load it was fitted for; for a builder's
// own tube its set as the own-tubes file writes it (its header and its line, calc/tube/own_tubes.h),
// so that the design draws it on a machine without that own tube too; "" otherwise.
struct TubeModelTexts {
    std::string name, source, connection, raa;
    std::string ownSet = {};
    bool operator==(const TubeModelTexts &) const = default;
};

// The entries of "Оцінка готового трансформатора": its own core kind and the texts of its fields
// by valvorix-calc's names (judge::fieldInfos()); Interfaces is "unknown" for "не знаю".
struct JudgeTexts {
    CoreType kind = CoreType::ShShaped;
    std::array<std::string, judge::kFieldCount> fields{};
    bool operator==(const JudgeTexts &) const = default;
};

// What a file holds besides the members this program reads; opaque.
struct KeptMembers;

struct Design {
    std::array<std::string, kStageFieldCount> stage;             // TForm1.Edit1 … Edit14
    std::array<std::string, kTransformerFieldCount> transformer; // TForm2.Edit1 … Edit6 (a, b, y, h, Iz, kkd)
    CoreType core = CoreType::ShShaped;                          // the core type dialog's choice
    std::string tubeName;                                        // TForm1.Label22, the handbook's tube
    char decimalSeparator = ',';                                 // the separator the numbers were typed with
    AnalysisTexts analysis;
    std::optional<TubeModelTexts> tubeModel;
    std::optional<JudgeTexts> judge;
    // The file's whole content as read, so that writing the design again keeps what this program
    // does not know; null for a design that was never read from a file.
    std::shared_ptr<const KeptMembers> kept;

    Design(); // the windows' start-up texts
};

// Whether two designs hold the same texts (the kept members aside).
bool sameTexts(const Design &a, const Design &b);

// Why a file is not a design this program can read.
enum class Problem {
    NotUtf8,        // a byte sequence that is not UTF-8 (line, column)
    NotJson,        // a syntax error (line, column; `atEnd` when the text stops early)
    NumberTooLarge, // a number beyond what a double holds (JSON sets no limit; this reader does)
    NotAnObject,    // the text is JSON but not an object
    TooDeep,        // objects or arrays nested beyond kDepthLimit (line of the member)
    RepeatedMember, // a member named twice in one object (`member`)
    NotADesign,     // no "format", or another format's name (`found`)
    NewerVersion,   // a later major version (`found`: the file's version; `savedBy`)
    BadVersion,     // "formatVersion" missing or not "MAJOR.MINOR" (`found`)
    WrongType,      // a member of another JSON type (`member`, `expected`, `found`)
    BadValue,       // a member whose text is not one of the values it may take (`member`, `expected`, `found`)
};

struct ReadError {
    Problem problem = Problem::NotJson;
    std::size_t line = 0, column = 0; // 1-based; column in characters
    bool atEnd = false;
    std::string member;   // "firstWindow.Pout"
    std::string expected; // what the member must be, in Ukrainian
    std::string found;    // what the file holds there
    std::string savedBy;  // the file's "program", when it names one
};

struct ReadDesign {
    Design design;
    // Members a design of this version has that the file lacks ("transformerWindow.Iz"); each took
    // its field's start-up text.
    std::vector<std::string> missing;
    std::string savedBy; // the file's "program"
};

// Reads a design file's bytes.
std::variant<ReadDesign, ReadError> readDesign(std::string_view bytes);

// The file's bytes for a design: the kept members in their order with the known ones set, or, for
// a design never read, every member in the format's order; pretty-printed, UTF-8, a final line
// break. `program` names the writing program and its version.
std::string writeDesign(const Design &design, std::string_view program);

// The program's name and version as written into "program".
std::string programName();

// The design with its number texts rewritten for another decimal separator: every text that reads
// as a number with the design's separator has it replaced by `separator`; other texts (names, an
// unfinished entry) are left as they are. Sets the design's separator.
Design withSeparator(Design design, char separator);

} // namespace design
