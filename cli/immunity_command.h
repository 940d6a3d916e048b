// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/emission_command.h"
#include "cli/output_sink.h"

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
    bool failOnShort = false;  // needs a rated power: without one there is no verdict
    Format format = Format::Table;
};

// The subcommand and its options, filling `commandLine` as they are parsed; the format stays a
// name in `format` until the parse is done.
CLI::App* AddImmunityCommand(CLI::App& app, ImmunityCommandLine& commandLine, std::string& format);

// What the answer found beyond its text.
struct ImmunityOutcome {
    bool pass = true;  // no frequency short of power
    std::size_t frequencies = 0;
    std::size_t notEvaluated = 0;
    // "3 of 255 test frequencies not evaluated, the first at 30 MHz: outside the range of antenna
    // gain gain.csv: 80 MHz to 1 GHz"; empty while every frequency is evaluated.
    std::string failure;
};

// Reads every option and checks the plan's inputs, raising UsageError (naming the option and its
// text) and EmcInputError (a table file, with its line) before anything is written; then writes
// the answer in the chosen format to `sink` a test frequency at a time, so that memory stays
// bounded whatever the number of frequencies. A frequency that a table does not cover is written
// as not evaluated, with its reason, and counted in the outcome; the writing stops at the first
// write that fails (sink.Failed()).
ImmunityOutcome WriteImmunity(const ImmunityCommandLine& commandLine, OutputSink& sink);

}  // namespace zantrix::cli
