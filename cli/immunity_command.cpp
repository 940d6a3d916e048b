// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/immunity_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>
#include <vector>

#include "cli/report_writers.h"
#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "emc/emc_failures.h"
#include "emc/immunity_rows.h"
#include "numeric/invariant_number.h"
#include "text/ascii.h"
#include "text/utf8_path.h"

namespace zantrix::cli {

namespace {

// A constant or a table, never both.
DbFigure Figure(const char* option, const std::optional<std::string>& constant,
                const char* tableOption, const std::optional<std::string>& table,
                TransducerKind kind, std::string_view unit) {
    // A constant and a table for the same figure are refused together, and the message names the
    // table option with its text, for example "--gain-table gain.csv".
    if (constant && table) {
        Fail(std::string(tableOption) + " " + *table,
             std::string("give either ") + option + " or " + tableOption + ", not both");
    }
    // A table, when given, is the whole figure: it is read with linear interpolation between its
    // rows, and any constant is never consulted past the check above.
    if (table) {
        try {
            return LoadDbFigure(kind, PathFromUtf8(*table), Interpolation::Linear);
        } catch (const EmcInputError& error) {
            // An EmcInputError from the table file is raised again under the table option's name,
            // keeping the file's own message.
            Fail(tableOption, error.what());
        }
    }
    // With neither option given, the figure is returned as DbFigure's defaults, so a missing cable
    // or further loss falls back to whatever DbFigure starts with.
    DbFigure figure;
    if (constant) {
        // The constant is read in the option's own unit, so "--gain 6dBi" gives 6 and the error
        // text names "--gain 6dBi".
        figure.constant = ReadNumberIn(std::string(option) + " " + *constant, *constant, unit);
    }
    return figure;
}

// Options are read in a fixed order and the first refusal ends the read, so this order decides
// which error a user with several mistakes sees first.
ImmunityInputs ReadInputs(const ImmunityCommandLine& commandLine) {
    ImmunityInputs inputs;
    // The label passed with the text becomes the argument named in a refusal, here "--level
    // 10V/m".
    inputs.testLevel =
        ReadBaseValue("--level " + commandLine.level, Key::EField, commandLine.level);
    if (commandLine.cw && commandLine.am) {
        Fail("--cw", "give either --am PERCENT or --cw, not both");
    }
    // AM is the default modulation; without --am the depth keeps the value ImmunityInputs starts
    // with.
    inputs.modulation = commandLine.cw ? Modulation::Cw : Modulation::Am;
    if (commandLine.am) {
        inputs.depthPercent = ReadNumberIn("--am " + *commandLine.am, *commandLine.am, "%");
    }
    inputs.distance =
        ReadBaseValue("--distance " + commandLine.distance, Key::Distance, commandLine.distance);
    // Only the gain is required; the cable, further losses, VSWR and margin each keep their
    // defaults when absent.
    if (!commandLine.gain && !commandLine.gainTable) {
        throw UsageError(
            "immunity: the antenna's gain is missing (give --gain dBi or "
            "--gain-table FILE)");
    }
    inputs.antennaGain = Figure("--gain", commandLine.gain, "--gain-table", commandLine.gainTable,
                                TransducerKind::AntennaGain, "dBi");
    inputs.cableLoss = Figure("--cable", commandLine.cable, "--cable-table", commandLine.cableTable,
                              TransducerKind::Cable, "dB");
    if (commandLine.extraLoss) {
        inputs.furtherLosses_dB =
            ReadNumberIn("--extra-loss " + *commandLine.extraLoss, *commandLine.extraLoss, "dB");
    }
    if (commandLine.vswr) {
        // The VSWR is read with an empty unit, so it takes a bare ratio such as "1.5".
        inputs.vswr = ReadNumberIn("--vswr " + *commandLine.vswr, *commandLine.vswr, "");
    }
    if (commandLine.margin) {
        inputs.margin_dB =
            ReadNumberIn("--margin " + *commandLine.margin, *commandLine.margin, "dB");
    }
    // Exclusive options are checked before either is read, so a bad value in one of them is never
    // reported while both are given.
    if (commandLine.amplifier && commandLine.amplifierTable) {
        Fail("--amplifier-table " + *commandLine.amplifierTable,
             "give either --amplifier or --amplifier-table, not both");
    }
    if (commandLine.amplifier) {
        try {
            // The text is read as a transmit power in its base value and then handed to
            // RatedPowerFromWatts, whose own EmcInputError is raised again under "--amplifier"
            // with its text.
            inputs.ratedPower = RatedPowerFromWatts(ReadBaseValue(
                "--amplifier " + *commandLine.amplifier, Key::TxPow, *commandLine.amplifier));
        } catch (const EmcInputError& error) {
            Fail("--amplifier " + *commandLine.amplifier, error.Message());
        }
    }
    if (commandLine.amplifierTable) {
        try {
            inputs.ratedPower = LoadRatedPowerFigure(PathFromUtf8(*commandLine.amplifierTable),
                                                     Interpolation::Linear);
        } catch (const EmcInputError& error) {
            Fail("--amplifier-table", error.what());
        }
    }
    // The band splits at its first colon: "80MHz:1GHz" gives "80MHz" as start and "1GHz" as stop,
    // each read as a frequency and named separately in a refusal.
    const std::size_t colon = commandLine.band.find(':');
    if (colon == std::string::npos) {
        Fail("--band " + commandLine.band, "expected START:STOP, such as 80MHz:1GHz");
    }
    inputs.start = ReadBaseValue("--band " + std::string(commandLine.band.substr(0, colon)),
                                 Key::Frequency, commandLine.band.substr(0, colon));
    inputs.stop = ReadBaseValue("--band " + std::string(commandLine.band.substr(colon + 1)),
                                Key::Frequency, commandLine.band.substr(colon + 1));
    if (commandLine.step && commandLine.points) {
        Fail("--points " + *commandLine.points, "give either --step or --points, not both");
    }
    if (commandLine.step) {
        inputs.stepPercent = ReadNumberIn("--step " + *commandLine.step, *commandLine.step, "%");
    }
    if (commandLine.points) {
        // The count of test frequencies is capped at kMostTestFrequencies, which bounds the
        // sweep's length.
        inputs.logPoints = ReadCountIn("--points " + *commandLine.points, *commandLine.points,
                                       kMostTestFrequencies);
    }
    if (commandLine.dwell) {
        inputs.dwell = ReadNumberIn("--dwell " + *commandLine.dwell, *commandLine.dwell, "s");
    }
    if (commandLine.positions) {
        // The cap of the largest int keeps the later cast to int from changing the count.
        inputs.positions = static_cast<int>(
            ReadCountIn("--positions " + *commandLine.positions, *commandLine.positions,
                        static_cast<std::size_t>(std::numeric_limits<int>::max())));
    }
    // This check comes after both amplifier forms are read, because either one supplies the rated
    // power the verdict needs.
    if (commandLine.failOnShort && !inputs.ratedPower) {
        Fail("--fail-on-short",
             "needs --amplifier or --amplifier-table: without a rated power there is no verdict");
    }
    return inputs;
}

// The option that gives an input of the plan, with its text: "--vswr 1e20".
std::string OptionOf(const ImmunityCommandLine& commandLine, ImmunityInput input) {
    // Gives the option with its text when the user typed one ("--vswr 1e20") and the bare option
    // name otherwise ("--vswr").
    const auto option = [](const char* name, const std::optional<std::string>& text) {
        return text ? std::string(name) + " " + *text : std::string(name);
    };
    switch (input) {
        case ImmunityInput::TestLevel:
            return "--level " + commandLine.level;
        case ImmunityInput::Depth:
            return option("--am", commandLine.am);
        case ImmunityInput::Distance:
            return "--distance " + commandLine.distance;
        case ImmunityInput::AntennaGain:
            // ReadInputs has already refused a table together with a constant, so at most one of
            // the pair is set here.
            return commandLine.gainTable ? option("--gain-table", commandLine.gainTable)
                                         : option("--gain", commandLine.gain);
        case ImmunityInput::CableLoss:
            return commandLine.cableTable ? option("--cable-table", commandLine.cableTable)
                                          : option("--cable", commandLine.cable);
        case ImmunityInput::FurtherLosses:
            return option("--extra-loss", commandLine.extraLoss);
        case ImmunityInput::Vswr:
            return option("--vswr", commandLine.vswr);
        case ImmunityInput::Margin:
            return option("--margin", commandLine.margin);
        case ImmunityInput::Band:
            return "--band " + commandLine.band;
        case ImmunityInput::Step:
            // Without --step the planner uses its default step, so an error about the step is
            // pinned on the band that it spans.
            return commandLine.step ? option("--step", commandLine.step)
                                    : "--band " + commandLine.band;
        case ImmunityInput::LogPoints:
            return option("--points", commandLine.points);
        case ImmunityInput::Dwell:
            return option("--dwell", commandLine.dwell);
        // Positions leaves the switch rather than returning inside it, so the return below also
        // answers any value outside the listed cases.
        case ImmunityInput::Positions:
            break;
    }
    return option("--positions", commandLine.positions);
}

// The frequencies' rows as the table shows them: one text a column, the column of reasons left
// out where every frequency is evaluated.
std::vector<std::string> TableCells(const ImmunityPoint& point, bool withFailures) {
    std::vector<std::string> cells;
    // Rows are rendered with kDotLocale; the row keyed "failure" is the one dropped when no
    // frequency needs a reason.
    for (const ReportRow& row : ImmunityPointRows(point, kDotLocale)) {
        if (withFailures || row.key != "failure") {
            cells.push_back(row.text);
        }
    }
    return cells;
}

void WriteTable(const ImmunityInputs& inputs, const ImmunityPlanner& planner, ImmunityTally& tally,
                OutputSink& sink) {
    // A first pass measures the columns and gathers the summary; the second writes the rows, so
    // that no row is kept.
    std::vector<std::size_t> widths(ImmunityColumns().size(), 0);
    // Each point is computed here and again in the second pass via PointAt, trading a second
    // computation for not holding every row; the tally is filled only in this pass, so each point
    // is counted once.
    for (std::size_t i = 0; i < planner.FrequencyCount(); ++i) {
        const ImmunityPoint point = planner.PointAt(i);
        tally.Add(point);
        const std::vector<std::string> cells = TableCells(point, true);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // With the failure column included, cell c lines up with ImmunityColumns()[c], so
            // widths[c] is the widest text of that column across all frequencies.
            widths[c] = std::max(widths[c], Columns(cells[c]));
        }
    }
    // The failure column appears only when at least one frequency was not evaluated, so a fully
    // covered band prints one column fewer.
    const bool withFailures = tally.notEvaluated > 0;
    std::vector<std::string> titles;
    std::vector<std::size_t> shown;
    for (std::size_t c = 0; c < ImmunityColumns().size(); ++c) {
        const ImmunityColumn& column = ImmunityColumns()[c];
        if (withFailures || std::string_view(column.key) != "failure") {
            titles.push_back(column.label);
            // A column is as wide as its widest cell or its title, whichever is longer.
            shown.push_back(std::max(widths[c], Columns(column.label)));
        }
    }
    AppendTableRow(sink.Text(), titles, shown);
    // Rows stop at the first failed write; the summary below still uses the tally gathered in the
    // first pass.
    for (std::size_t i = 0; i < planner.FrequencyCount() && !sink.Failed(); ++i) {
        AppendTableRow(sink.Text(), TableCells(planner.PointAt(i), withFailures), shown);
        sink.Pass();
    }
    // A blank line separates the rows from the summary table.
    sink.Append("\n");
    AppendReportTable(sink.Text(),
                      ImmunitySummaryRows(inputs, planner.Factors(), tally, kDotLocale));
}

// The object {"frequencies": [...], "summary": {...}} as nlohmann's dump(2) lays it out, written
// a frequency at a time.
void WriteJson(const ImmunityInputs& inputs, const ImmunityPlanner& planner, ImmunityTally& tally,
               OutputSink& sink) {
    // The array's brackets and separators are written by hand so that each frequency's object can
    // be written and dropped in turn.
    sink.Append("{\n  \"frequencies\": [");
    Report rows;
    for (std::size_t i = 0; i < planner.FrequencyCount() && !sink.Failed(); ++i) {
        const ImmunityPoint point = planner.PointAt(i);
        // Here the tally grows as rows are written, so when the loop stops at a failed write it
        // covers only the frequencies already written.
        tally.Add(point);
        ImmunityPointValues(point, rows);
        // The separator goes before each element, a comma only from the second on, so the array
        // never ends with a trailing comma.
        sink.Append(i == 0 ? "\n    " : ",\n    ");
        // Depth 4 indents each frequency's object inside the array, matching the two-space layout
        // of dump(2).
        AppendNested(sink.Text(), ReportValues(rows), 4);
        sink.Pass();
    }
    sink.Append("\n  ],\n  \"summary\": ");
    // Depth 2 places the summary object as a member of the outer object.
    AppendNested(sink.Text(),
                 ReportValues(ImmunitySummaryRows(inputs, planner.Factors(), tally, kDotLocale)),
                 2);
    sink.Append("\n}\n");
}

// The CSV form has no summary: the header, then one line per frequency, with the tally filled as
// lines are written.
void WriteCsv(const ImmunityPlanner& planner, ImmunityTally& tally, OutputSink& sink) {
    sink.Append(ImmunityCsvHeader());
    // A single ImmunityCsvLines serves every line of the run, so whatever it keeps between lines
    // lasts across the whole sweep.
    ImmunityCsvLines lines;
    for (std::size_t i = 0; i < planner.FrequencyCount() && !sink.Failed(); ++i) {
        const ImmunityPoint point = planner.PointAt(i);
        tally.Add(point);
        lines.Append(point, sink.Text());
        sink.Pass();
    }
}

}  // namespace

CLI::App* AddImmunityCommand(CLI::App& app, ImmunityCommandLine& commandLine, std::string& format) {
    CLI::App* command = app.add_subcommand(
        "immunity",
        "Radiated immunity: the amplifier power a test level needs across the band, and the "
        "test's length");
    // Each of these options writes into its std::optional only when given, so an absent option
    // stays empty and ReadInputs can tell it from a typed value; the target is captured by
    // reference, so commandLine must outlive the parse.
    const auto optional = [command](const char* name, std::optional<std::string>& target,
                                    const char* help, const char* type) {
        command
            ->add_option_function<std::string>(
                name, [&target](const std::string& v) { target = v; }, help)
            ->type_name(type);
    };
    command->add_option("--level", commandLine.level, "The test level E_t, such as 10V/m")
        ->required()
        ->type_name("FIELD");
    optional("--am", commandLine.am, "Amplitude modulation of this depth (default 80 %)",
             "PERCENT");
    command->add_flag("--cw", commandLine.cw, "An unmodulated carrier instead of AM");
    // The distance is a plain string whose "3m" default comes from ImmunityCommandLine, so it is
    // always read and checked.
    command->add_option("--distance", commandLine.distance, "The test distance (default 3 m)")
        ->type_name("DISTANCE");
    optional("--gain", commandLine.gain, "The antenna's gain, -50 to 60 dBi", "dBi");
    optional("--gain-table", commandLine.gainTable, "The antenna's gain against frequency", "FILE");
    optional("--cable", commandLine.cable, "The cable's loss, 0 to 200 dB (default 0 dB)", "dB");
    optional("--cable-table", commandLine.cableTable, "The cable's loss against frequency", "FILE");
    optional("--extra-loss", commandLine.extraLoss,
             "Further fixed losses, 0 to 200 dB (default 0 dB)", "dB");
    optional("--vswr", commandLine.vswr, "The antenna's VSWR, 1 to 100 (default 1.0)", "VSWR");
    optional("--margin", commandLine.margin,
             "A margin for the field's uniformity and for safety, -200 to 200 dB (default 0 dB)",
             "dB");
    optional("--amplifier", commandLine.amplifier,
             "The amplifier's rated power (P1dB); without it there is no verdict", "POWER");
    optional("--amplifier-table", commandLine.amplifierTable,
             "The amplifier's rated power against frequency (W, or dBm with [dBm] in the header)",
             "FILE");
    command->add_option("--band", commandLine.band, "The band, such as 80MHz:1GHz")
        ->required()
        ->type_name("START:STOP");
    optional("--step", commandLine.step, "Each frequency this much above the last (default 1 %)",
             "PERCENT");
    optional("--points", commandLine.points, "N frequencies evenly in log f instead", "N");
    optional("--dwell", commandLine.dwell, "Dwell at each frequency (default 1 s)", "SECONDS");
    optional("--positions", commandLine.positions,
             "Antenna positions and sides (default 2 polarisations x 4 sides = 8)", "N");
    // The format is kept as text here and turned into commandLine.format after parsing.
    command->add_option("--format", format, "table (default), csv or json")->type_name("FORMAT");
    command->add_flag("--fail-on-short", commandLine.failOnShort,
                      "Exit with status 4 when the amplifier is short of power anywhere (needs "
                      "--amplifier or --amplifier-table)");
    return command;
}

ImmunityOutcome WriteImmunity(const ImmunityCommandLine& commandLine, OutputSink& sink) {
    // Every option is read and checked before the planner is built, so option errors come before
    // errors about the plan as a whole.
    const ImmunityInputs inputs = ReadInputs(commandLine);
    std::optional<ImmunityPlanner> planner;
    try {
        // The planner is built inside the try through emplace; an ImmunityInputError names the
        // input it refuses, and OptionOf turns that into the option and text the user typed.
        planner.emplace(inputs);
    } catch (const ImmunityInputError& error) {
        Fail(OptionOf(commandLine, error.Input()), error.what());
    }
    ImmunityTally tally;
    // From here the planner is always built, since a refusal above does not return.
    switch (commandLine.format) {
        case Format::Csv:
            WriteCsv(*planner, tally, sink);
            break;
        case Format::Table:
            WriteTable(inputs, *planner, tally, sink);
            break;
        case Format::Json:
            WriteJson(inputs, *planner, tally, sink);
            break;
    }
    ImmunityOutcome outcome;
    // The verdict counts frequencies short of power; frequencies not evaluated are reported
    // separately through notEvaluated and failure.
    outcome.pass = tally.shortCount == 0;
    outcome.frequencies = planner->FrequencyCount();
    outcome.notEvaluated = tally.notEvaluated;
    outcome.failure = NotEvaluatedText(tally);
    return outcome;
}

}  // namespace zantrix::cli
