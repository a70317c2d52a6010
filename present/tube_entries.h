#pragma once

#include "calc/tube/model_table.h"
#include "calc/tube/trust.h"
#include "calc/tube/tube_model.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The entries of the curves window "Характеристики лампи": the tube, its connection, the bias and
// the number fields with their captions, read with the program's number reader into a
// tube::TubeRequest or refused with a line that names the field; and where the window opens: the
// first window's handbook tube at its row's figures, or a tube of the choice at its first published
// point. The design's tube page of the analysis sheet is drawn from the same entries.
namespace present {

enum class TubeField { Ea, Ug2, Uc1, Raa, M, Tap, Drive, Rk };
inline constexpr int kTubeFieldCount = 8;
inline constexpr std::array<TubeField, kTubeFieldCount> kAllTubeFields = {
    TubeField::Ea, TubeField::Ug2, TubeField::Uc1,   TubeField::Raa,
    TubeField::M,  TubeField::Tap, TubeField::Drive, TubeField::Rk};

// The field's caption: "Ea, В", "Ug2, В", "Uc1, В", "Raa, Ом", "m у плечі", "Відвід, %" (of the
// half-primary's turns from B+), "Розкачка, %", "Rk на лампу, Ом".
std::string_view tubeFieldCaption(TubeField field);

// How the tube is connected: for a pentode set pentode, ultralinear (the screen on the tap) or
// triode-connected; a triode set is a triode.
enum class TubeConnection { Pentode, Ultralinear, Triode };
inline constexpr std::array<TubeConnection, 3> kAllTubeConnections = {
    TubeConnection::Pentode, TubeConnection::Ultralinear, TubeConnection::Triode};
// "пентодне", "ультралінійне", "тріодне"; for a triode set "тріод".
std::string_view tubeConnectionCaption(TubeConnection connection, bool triodeSet);
// The bias: "фіксоване", "катодне (Rk)".
std::string_view tubeBiasCaption(bool cathode);

struct TubeEntries {
    std::string tube;
    TubeConnection connection = TubeConnection::Pentode;
    bool cathodeBias = false;
    std::array<std::string, kTubeFieldCount> fields{}; // the texts as typed, by TubeField

    std::string &operator[](TubeField f) { return fields[static_cast<std::size_t>(f)]; }
    const std::string &operator[](TubeField f) const { return fields[static_cast<std::size_t>(f)]; }
    bool operator==(const TubeEntries &) const = default;
};

// A field the entries cannot be read with, and the red line that says why.
struct TubeEntryProblem {
    TubeField field = TubeField::Ea;
    std::string text; // "Raa має бути числом більше 0 (Ом), а не «0»."
};

// The entries as a request (the sweep and the curve family asked for), read with `separator`:
// Ea > 0, Uc1 < 0, Raa > 0, m from 1, and where they are used Ug2 > 0 (pentode, ultralinear), the
// tap between 0 and 100 % (ultralinear), the drive above 0 and up to 100 %, Rk > 0 (cathode bias).
// The first field that breaks its rule, in the order of TubeField, is the problem.
std::variant<tube::TubeRequest, TubeEntryProblem> readTubeEntries(const TubeEntries &entries, char separator);

// Whether the field is used with these entries (Ug2 not for a triode or a triode connection, the
// tap only for ultralinear, Rk only in cathode bias).
bool tubeFieldUsed(const TubeEntries &entries, TubeField field, bool triodeSet);

// The handbook row the first window's tube came from, as "Довідник" filled it: texts in the user's
// decimal separator, the connection as the handbook's table writes it ("pentode", "ultralinear 43",
// "triode"); empty where the row gives none.
struct HandbookRowTexts {
    std::string ea, ug2, uc1, paMax, ri, raa, pout, rk, connection;
};

// The tube model a design keeps: the tube, its connection in the table's words and Raa as typed;
// for a builder's own tube its set as the own-tubes file writes it ("" otherwise).
struct KeptTubeTexts {
    std::string name, source, connection, raa;
    std::string ownSet = {};
};

// Where the window opens.
struct TubeOpening {
    std::string firstWindowTube;         // the first window's handbook tube, "" for none
    std::optional<HandbookRowTexts> row; // the row "Довідник" chose, while its name stands
    std::string ea, uc1, m, paMax, ri;   // the first window's fields Edit2, Edit8, Edit7, Edit9, Edit10
    std::optional<KeptTubeTexts> kept;   // the design's tube model, when it has one
};

// The handbook's figures of the point the curves are read for, shown beside the model's.
struct PublishedPoint {
    std::string tube;            // whose point: "паспорт EL34"
    std::optional<double> raa;   // Ω, anode to anode
    std::optional<double> pout;  // W of the pair
    std::optional<double> paMax; // W per tube
    std::optional<double> ri;    // Ω
    // The row of the validation table, when the point is one of the handbook's rows with a model.
    const tube::RowTrust *trust = nullptr;
};

struct TubePoint {
    TubeEntries entries;
    PublishedPoint published;
};

// The entries and the published figures for the tube `name`:
// - the first window's handbook tube: Ea, Uc1 and m of the first window, Ug2, Raa, the connection and
//   Rk (cathode bias) of its row, Pa max and Ri of the first window; the design's kept connection and
//   Raa where it keeps this tube; a row known only by its name (an opened design) is found among the
//   handbook's rows by Ea and Uc1;
// - a tube of the choice with rows in the handbook: its first row's figures, m as it stands;
// - a set without a handbook row: the fields as they stand (Ea, Uc1 and m of the first window where
//   they are empty, as when the window opens on it), its own kind of connection, fixed bias.
TubePoint tubePoint(std::string_view name, const TubeOpening &opening, const TubeEntries &current,
                    const std::vector<tube::ModelSet> &sets, char separator);

// The tube the window opens on: the first window's tube; without one the design's kept tube when it
// is modelled, else the first of `tubes`.
std::string openingTube(const TubeOpening &opening, const std::vector<std::string> &tubes);

// The choice of tubes: every modelled tube of `sets`, and the first window's tube in front when it
// is not one of them (so that the window can say it has no model).
std::vector<std::string> tubeChoice(const TubeOpening &opening, const std::vector<tube::ModelSet> &sets);

// The entries as a design keeps them (connection "pentode", "ultralinear 43", "triode"; Raa as typed)
// with the model's source, and the set itself when it is a builder's own; the tap is read with
// `separator`.
KeptTubeTexts keptTubeTexts(const TubeEntries &entries, const tube::TubeAnalysis &analysis, char separator);

// `sets` with the own set the design keeps (opening.kept->ownSet) added, when it reads and no own set
// of `sets` has its name: an own tube of another machine's, drawn from the design file. The machine's
// own tube of that name wins.
std::vector<tube::ModelSet> withKeptOwnSet(std::vector<tube::ModelSet> sets, const TubeOpening &opening);

// Whether the first window's Ri field counts as empty for "Перенести в перше вікно": no text, or a text
// that reads as 0 (its start-up text; no tube has Ri 0 Ω).
bool riFieldEmpty(std::string_view text, char separator);

// The handbook's figures for the tube `name` at Ea and Uc1 (V), where a handbook row with a model has
// them (its Raa, Pout, Ri and validation row), with the design's Pa max (W; none when not above 0):
// what valvorix-calc shows beside the model, which knows no handbook row but by these figures.
PublishedPoint publishedAt(std::string_view name, double ea, double uc1, double paMax);

// The design's tube as the analysis sheet draws it: the request from the opening tube's entries with
// Ea, Uc1 and m of the calculated design and, where neither the design nor the handbook row names a
// load, the design's Raa (Ω); the published figures with the design's Pa max (W). nullopt without a
// first window's tube, or when the entries do not read.
struct DesignTube {
    tube::TubeRequest request;
    PublishedPoint published;
};
std::optional<DesignTube> designTube(const TubeOpening &opening, double ea, double uc1, double m, double raa,
                                     double paMax, const std::vector<tube::ModelSet> &sets, char separator);

// The design's tube as the analysis sheet's page shows it: the tube analysed (with its curves); nullopt
// without a design's tube, without a model, or for a request the model refuses.
struct SheetTube {
    tube::TubeAnalysis analysis;
    PublishedPoint published;
};
std::optional<SheetTube> sheetTube(const std::optional<DesignTube> &tube, const std::vector<tube::ModelSet> &sets);

} // namespace present
