// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

namespace zantrix::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitCalculation = 3;
// The answer could not be written (a full disk). A closed pipe ends the program through SIGPIPE
// before this, quietly, as it ends other Unix tools.
inline constexpr int kExitOutput = 1;
// With --fail-on-exceed or --fail-on-short: the answer is written, and its verdict fails.
inline constexpr int kExitVerdict = 4;

// The whole program: reads the options, computes, writes the answer to `out` and any error as
// one line to `err`. Returns the exit status: 0, 2 for a usage error, 3 for a calculation
// failure, 1 when the answer could not be written. On an error nothing is written to `out`.
int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace zantrix::cli
