// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/link_plan.h"

namespace CLI {
class App;
}

namespace zantrix::cli {

// `zantrix-cli emission`: receiver readings through a measurement chain to field strength,
// against an emission limit.
struct EmissionCommandLine {
    std::string chain;                    // the chain file
    std::optional<std::string> readings;  // a readings file
    std::vector<std::string> reading;     // typed readings, "FREQ=LEVEL"
    std::string limit;                    // "cispr32-b"
    std::string distance;                 // "3m"
    std::optional<std::string> detector;  // "qp", "av", "pk"
    Format format = Format::Table;
};

struct CommandAnswer {
    std::string text;  // the whole answer, made before anything is written
    bool pass = true;  // the verdict: every reading within its limit
};

// The subcommand and its options, filling `commandLine` and `failOnExceed` as they are parsed;
// the format stays a name in `format` until the parse is done.
CLI::App* AddEmissionCommand(CLI::App& app, EmissionCommandLine& commandLine, std::string& format,
                             bool& failOnExceed);

// Reads the files, evaluates every reading and writes the answer in the chosen format. Raises
// UsageError and EmcInputError (naming file and line) for what the user must mend, and
// ArithmeticFailure (an OutOfRangeFailure naming the element, its range and the frequency) for a
// reading that cannot be evaluated.
CommandAnswer AnswerEmission(const EmissionCommandLine& commandLine);

}  // namespace zantrix::cli
