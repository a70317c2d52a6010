#pragma once

namespace app {

// Start-up time stamps for profiling, written only when the environment variable
// VALVORIX_STARTUP_TRACE names a file: one line per call, "<CLOCK_MONOTONIC in ns> <step>", appended.
// Without the variable a call costs one check of a flag. Usable before the QApplication exists.
void traceStartup(const char *step);

} // namespace app
