#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuvazozi {

// One output tube of the handbook at a typical push-pull operating point. The figures are decimal
// texts with a point, as in the table; a tube's bias carries its sign.
struct Tube {
    std::string name;   // as printed on the tube: "6П3С", "EL34"
    std::string uc1;    // V, control grid bias
    std::string paMax;  // W, maximum anode dissipation
    std::string ri;     // ohm, internal (anode) resistance
    std::string iaNorm; // mA, quiescent anode current of one tube
    std::string point;  // the operating point the figures belong to
    std::string source; // where the figures are published
};

// The table embedded into the library (tubes.csv).
std::string_view tubeTableCsv();

// Reads the table: a header line, then one tube per line, fields separated by commas, a field with
// commas or quotes in double quotes (a quote doubled inside). Lines starting with "#" and empty
// lines are skipped. Throws std::runtime_error naming the line when a row is not a tube.
std::vector<Tube> parseTubeTable(std::string_view csv);

// Whether a text is a figure of the table: an optional "-", digits, optionally "." and digits.
bool isTableFigure(std::string_view text);

// A figure written with the given decimal separator in place of the point.
std::string withDecimalSeparator(std::string_view figure, std::string_view separator);

} // namespace zuvazozi
