// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "cli/emission_command.h"

namespace zantrix::cli {

// `zantrix-cli immunity`: the amplifier power a radiated immunity test level needs across the
// band, and the test's length.
struct ImmunityCommandLine {
    std::string level;              // "10V/m"
    std::optional<std::string> am;  // "80%"
    bool cw = false;
    std::string distance = "3m";
    std::optional<std::string> gain;  // "6dBi"
    std::optional<std::string> gainTable;
    std::optional<std::string> cable;  // "2dB"
    std::optional<std::string> cableTable;
    std::optional<std::string> extraLoss;  // "1dB"
    std::optional<std::string> vswr;       // "1.5"
    std::optional<std::string> margin;     // "6dB"
    std::optional<std::string> amplifier;  // "100W"
    std::optional<std::string> amplifierTable;
    std::string band;                   // "80MHz:1GHz"
    std::optional<std::string> step;    // "1%"
    std::optional<std::string> points;  // "200"
    std::optional<std::string> dwell;   // "1s"
    std::optional<std::string> positions;
    Format format = Format::Table;
};

// The subcommand and its options, filling `commandLine` and `failOnShort` as they are parsed.
CLI::App* AddImmunityCommand(CLI::App& app, ImmunityCommandLine& commandLine, std::string& format,
                             bool& failOnShort);

// Plans the test and writes the answer in the chosen format; `pass` is false where the amplifier
// is short of power at some frequency. Raises UsageError and EmcInputError (naming file and
// line) for what the user must mend, ArithmeticFailure (an OutOfRangeFailure) for a test
// frequency outside a table.
CommandAnswer AnswerImmunity(const ImmunityCommandLine& commandLine);

}  // namespace zantrix::cli
