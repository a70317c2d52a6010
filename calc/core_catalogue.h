#pragma once

#include "calc/transformer.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The catalogue of standard cores that the core advisor tries one by one, and the rows the
// builder's own cores share with it.
namespace cores {

// Where the catalogue lives in the source tree; errors name it so that a reader finds the row.
inline constexpr const char *kCatalogueFile = "calc/data/cores.csv";

// Where a core comes from: the catalogue built into the program or the builder's own list.
enum class CoreOrigin { Catalogue, Own };

// One core: its designation, its shape as the core-type dialog asks it, and the four dimensions
// the transformer window takes, in the meaning of the core shapes picture.
struct CatalogueCore {
    std::string name; // designation, e.g. "Ш20×40"
    CoreType kind = CoreType::ShShaped;
    double a = 0;               // cm, width of the centre leg (Ш) or of the leg (Г/П)
    double b = 0;               // cm, stack thickness
    double y = 0;               // cm, window width
    double h = 0;               // cm, window height
    std::string steel;          // a steel key of the winding model ("hot-rolled", …); empty: by the kind
    std::optional<double> mass; // g of steel, where the source gives it
    // The standard or maker's table the row comes from; for the builder's own core, the note.
    std::string source;
    CoreOrigin origin = CoreOrigin::Catalogue;
    // a, b, y, h in the general number format with a decimal point, as read (empty for a core
    // built otherwise): the transformer window's texts need only the separator put in.
    std::array<std::string, 4> texts;
};

// A row that breaks a rule of the catalogue; the message names the file and the line.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a catalogue: the header row
//   designation,kind,a_cm,b_cm,y_cm,h_cm,steel,mass_g,source
// then one core per line; kind is "Ш" or "Г/П"; the dimensions are positive numbers with a
// decimal point; steel is empty or a steel key; the mass is empty or a positive number;
// designation and source are not empty and no designation repeats. A field in double quotes may hold commas. Throws
// CatalogueError naming `fileName` and the line of the first broken row.
std::vector<CatalogueCore> parseCatalogue(std::string_view csv, std::string_view fileName);

// The outcome of reading a catalogue once: the cores, or why there are none to offer.
struct CatalogueLoad {
    std::vector<CatalogueCore> cores;
    std::string error; // empty when the catalogue was read
    bool ok() const { return error.empty(); }
};

// Reads `csv` and keeps the error instead of throwing it.
CatalogueLoad loadCatalogue(std::string_view csv, std::string_view fileName);

// The catalogue built into the program, read and checked on the first call (at start-up).
const CatalogueLoad &builtInCatalogue();

// Whether `key` names a steel of the winding model ("hot-rolled", "cold-rolled-no",
// "grain-oriented", "amorphous").
bool isSteelKey(std::string_view key);

// The catalogue's text of a kind ("Ш", "Г/П") and the command line's name of it ("sh", "gp").
std::string_view kindText(CoreType kind);
std::string_view kindName(CoreType kind);

} // namespace cores
