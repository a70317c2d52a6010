#pragma once

#include "calc/transformer.h"

#include <istream>
#include <ostream>

// Exit status of a batch in which some row could not be run (a ragged or malformed row).
inline constexpr int kBadRowStatus = 65;

struct BatchSettings {
    CoreType core = CoreType::ShShaped;
    char decimalSeparator = ',';
};

// Runs one design per CSV row. The header row names the fields (design field names; a column
// may be missing, a name must not be unknown or repeated). Writes one JSON object per row,
// one a line, to `out`; a row that cannot be run is named on `err` and written as
// {"check": null, "transformer": null, "row": LINE, "rowError": "..."}, and the batch goes on.
// The input is read as a stream, one row at a time; a row longer than 2 MiB or with more than 256
// fields is such a row that cannot be run (read to its end, named with its line, not kept).
// Returns 0 when every row was run, kBadRowStatus otherwise; throws UsageError for a bad header.
int runBatch(std::istream &in, const BatchSettings &settings, std::ostream &out, std::ostream &err);
