#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Exit status of a command line that cannot be run.
inline constexpr int kUsageStatus = 64;

// valvorix-calc with its arguments (without the program name): runs one design or a batch,
// writes the results to `out` and problems to `err`, and returns the exit status.
// `in` is the batch file "-".
int runCli(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err);
