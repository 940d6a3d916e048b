// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/immunity_command.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>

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
    if (constant && table) {
        Fail(std::string(tableOption) + " " + *table,
             std::string("give either ") + option + " or " + tableOption + ", not both");
    }
    if (table) {
        return LoadDbFigure(kind, PathFromUtf8(*table), Interpolation::Linear);
    }
    DbFigure figure;
    if (constant) {
        figure.constant = ReadNumberIn(std::string(option) + " " + *constant, *constant, unit);
    }
    return figure;
}

ImmunityInputs ReadInputs(const ImmunityCommandLine& commandLine) {
    ImmunityInputs inputs;
    inputs.testLevel =
        ReadBaseValue("--level " + commandLine.level, Key::EField, commandLine.level);
    if (commandLine.cw && commandLine.am) {
        Fail("--cw", "give either --am PERCENT or --cw, not both");
    }
    inputs.modulation = commandLine.cw ? Modulation::Cw : Modulation::Am;
    if (commandLine.am) {
        inputs.depthPercent = ReadNumberIn("--am " + *commandLine.am, *commandLine.am, "%");
    }
    inputs.distance =
        ReadBaseValue("--distance " + commandLine.distance, Key::Distance, commandLine.distance);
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
        inputs.vswr = ReadNumberIn("--vswr " + *commandLine.vswr, *commandLine.vswr, "");
    }
    if (commandLine.margin) {
        inputs.margin_dB =
            ReadNumberIn("--margin " + *commandLine.margin, *commandLine.margin, "dB");
    }
    if (commandLine.amplifier && commandLine.amplifierTable) {
        Fail("--amplifier-table " + *commandLine.amplifierTable,
             "give either --amplifier or --amplifier-table, not both");
    }
    if (commandLine.amplifier) {
        try {
            inputs.ratedPower = RatedPowerFromWatts(ReadBaseValue(
                "--amplifier " + *commandLine.amplifier, Key::TxPow, *commandLine.amplifier));
        } catch (const EmcInputError& error) {
            Fail("--amplifier " + *commandLine.amplifier, error.Message());
        }
    }
    if (commandLine.amplifierTable) {
        inputs.ratedPower =
            LoadRatedPowerFigure(PathFromUtf8(*commandLine.amplifierTable), Interpolation::Linear);
    }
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
        std::size_t points = 0;
        const std::string& text = *commandLine.points;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), points);
        if (error != std::errc() || end != text.data() + text.size()) {
            Fail("--points " + text, "not a whole number");
        }
        inputs.logPoints = points;
    }
    if (commandLine.dwell) {
        inputs.dwell = ReadNumberIn("--dwell " + *commandLine.dwell, *commandLine.dwell, "s");
    }
    if (commandLine.positions) {
        const CountReading positions = ReadCount(
            ReadNumberIn("--positions " + *commandLine.positions, *commandLine.positions, ""),
            static_cast<std::size_t>(std::numeric_limits<int>::max()));
        if (!positions.count) {
            Fail("--positions " + *commandLine.positions, positions.refusal);
        }
        inputs.positions = static_cast<int>(*positions.count);
    }
    return inputs;
}

}  // namespace

CLI::App* AddImmunityCommand(CLI::App& app, ImmunityCommandLine& commandLine, std::string& format,
                             bool& failOnShort) {
    CLI::App* command = app.add_subcommand(
        "immunity",
        "Radiated immunity: the amplifier power a test level needs across the band, and the "
        "test's length");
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
    command->add_option("--distance", commandLine.distance, "The test distance (default 3 m)")
        ->type_name("DISTANCE");
    optional("--gain", commandLine.gain, "The antenna's gain", "dBi");
    optional("--gain-table", commandLine.gainTable, "The antenna's gain against frequency", "FILE");
    optional("--cable", commandLine.cable, "The cable's loss (default 0 dB)", "dB");
    optional("--cable-table", commandLine.cableTable, "The cable's loss against frequency", "FILE");
    optional("--extra-loss", commandLine.extraLoss, "Further fixed losses (default 0 dB)", "dB");
    optional("--vswr", commandLine.vswr, "The antenna's VSWR (default 1.0)", "VSWR");
    optional("--margin", commandLine.margin,
             "A margin for the field's uniformity and for safety (default 0 dB)", "dB");
    optional("--amplifier", commandLine.amplifier, "The amplifier's rated power (P1dB)", "POWER");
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
    command->add_option("--format", format, "table (default), csv or json")->type_name("FORMAT");
    command->add_flag("--fail-on-short", failOnShort,
                      "Exit with status 4 when the amplifier is short of power anywhere");
    return command;
}

CommandAnswer AnswerImmunity(const ImmunityCommandLine& commandLine) {
    const ImmunityInputs inputs = ReadInputs(commandLine);
    const ImmunityPlan plan = PlanImmunity(inputs);
    CommandAnswer answer;
    answer.pass = plan.shortCount == 0;
    std::string& out = answer.text;
    const Report summary = ImmunitySummaryRows(inputs, plan, kDotLocale);
    switch (commandLine.format) {
        case Format::Csv:
            out = ImmunityCsv(plan);
            break;
        case Format::Table: {
            std::vector<std::string> titles;
            for (const ReportColumn& column : ImmunityColumns()) {
                titles.push_back(column.label);
            }
            titles.push_back("Near field");
            std::vector<std::vector<std::string>> cells;
            for (const ImmunityPoint& point : plan.points) {
                std::vector<std::string> row;
                for (const ReportRow& r : ImmunityPointRows(point, kDotLocale)) {
                    row.push_back(r.text);
                }
                cells.push_back(std::move(row));
            }
            AppendColumnTable(out, titles, cells);
            out += '\n';
            AppendReportTable(out, summary);
            break;
        }
        case Format::Json: {
            nlohmann::ordered_json frequencies = nlohmann::ordered_json::array();
            for (const ImmunityPoint& point : plan.points) {
                frequencies.push_back(ReportValues(ImmunityPointRows(point, kDotLocale)));
            }
            const nlohmann::ordered_json object = {{"frequencies", std::move(frequencies)},
                                                   {"summary", ReportValues(summary)}};
            out = object.dump(2) + "\n";
            break;
        }
    }
    return answer;
}

}  // namespace zantrix::cli
