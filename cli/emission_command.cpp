// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/emission_command.h"

#include <CLI/CLI.hpp>

#include "cli/report_writers.h"
#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "emc/chain_file.h"
#include "emc/emc_failures.h"
#include "emc/emission_rows.h"
#include "emc/measurement_chain.h"
#include "emc/reading_level.h"
#include "text/utf8_path.h"

namespace zantrix::cli {

namespace {

std::string IdList(auto items, auto id) {
    std::string list;
    for (const auto& item : items) {
        list += (list.empty() ? "" : ", ") + std::string(id(item));
    }
    return list;
}

EmissionCheck ReadCheck(const EmissionCommandLine& commandLine) {
    EmissionCheck check;
    const std::optional<EmissionLimit> limit = EmissionLimitFromId(commandLine.limit);
    if (!limit) {
        Fail("--limit " + commandLine.limit,
             "unknown limit (limits: " + IdList(EmissionLimits(), [](const EmissionLimitInfo& i) {
                 return i.id;
             }) + ")");
    }
    check.limit = *limit;
    check.distance =
        ReadBaseValue("--distance " + commandLine.distance, Key::Distance, commandLine.distance);
    if (commandLine.detector) {
        check.detector = DetectorFromId(*commandLine.detector);
        if (!check.detector) {
            Fail("--detector " + *commandLine.detector, "unknown detector (detectors: qp, av, pk)");
        }
    }
    return check;
}

// "FREQ=LEVEL": a frequency as the link's is typed, a level in dBµV or, with its unit, dBm.
Reading ReadTypedReading(const std::string& text) {
    const std::string argument = "--reading " + text;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        Fail(argument, "expected FREQ=LEVEL, such as 100MHz=52.5dBuV");
    }
    Reading reading{};
    reading.frequency = ReadBaseValue(argument, Key::Frequency, text.substr(0, equals));
    const TypedValue level =
        ReadReadingLevel(std::string_view(text).substr(equals + 1), ReadingLevelUnit("dBuV"),
                         {.syntax = TypedSyntax::Strict});
    if (!level.base) {
        Fail(argument, level.refusal);
    }
    reading.level_dBuV = *level.base;
    return reading;
}

std::vector<Reading> ReadAllReadings(const EmissionCommandLine& commandLine) {
    if (commandLine.readings && !commandLine.reading.empty()) {
        Fail("--reading " + commandLine.reading.front(),
             "give either --readings FILE or --reading FREQ=LEVEL, not both");
    }
    if (commandLine.readings) {
        return ReadReadings(PathFromUtf8(*commandLine.readings));
    }
    if (commandLine.reading.empty()) {
        throw UsageError("emission: no readings (give --readings FILE or --reading FREQ=LEVEL)");
    }
    std::vector<Reading> readings;
    for (const std::string& text : commandLine.reading) {
        readings.push_back(ReadTypedReading(text));
    }
    return readings;
}

}  // namespace

CLI::App* AddEmissionCommand(CLI::App& app, EmissionCommandLine& commandLine, std::string& format,
                             bool& failOnExceed) {
    CLI::App* command = app.add_subcommand(
        "emission",
        "Radiated emissions: receiver readings through the measurement chain to field strength, "
        "against a limit");
    command
        ->add_option("--chain", commandLine.chain,
                     "The measurement chain (JSON): antenna, cables, amplifiers, attenuators")
        ->required()
        ->type_name("FILE");
    command
        ->add_option_function<std::string>(
            "--readings", [&commandLine](const std::string& v) { commandLine.readings = v; },
            "Readings (CSV): frequency, level in dBuV (or [dBm]), optional detector")
        ->type_name("FILE");
    command->add_option("--reading", commandLine.reading, "One reading, such as 100MHz=52.5dBuV")
        ->type_name("FREQ=LEVEL")
        ->allow_extra_args(false);
    command->add_option("--limit", commandLine.limit, "cispr32-b, cispr32-a, fcc15-b or fcc15-a")
        ->required()
        ->type_name("LIMIT");
    command->add_option("--distance", commandLine.distance, "The measuring distance")
        ->required()
        ->type_name("DISTANCE");
    command
        ->add_option_function<std::string>(
            "--detector", [&commandLine](const std::string& v) { commandLine.detector = v; },
            "qp, av or pk for readings that name none (default: each band's own)")
        ->type_name("DETECTOR");
    command->add_option("--format", format, "table (default), csv or json")->type_name("FORMAT");
    command->add_flag("--fail-on-exceed", failOnExceed,
                      "Exit with status 4 when a reading exceeds its limit");
    return command;
}

CommandAnswer AnswerEmission(const EmissionCommandLine& commandLine) {
    const EmissionCheck check = ReadCheck(commandLine);
    const std::filesystem::path chainFile = PathFromUtf8(commandLine.chain);
    const MeasurementChain chain = LoadChain(chainFile);
    const std::vector<Reading> readings = ReadAllReadings(commandLine);
    const std::filesystem::path source =
        commandLine.readings ? PathFromUtf8(*commandLine.readings) : std::filesystem::path();

    EmissionSetting setting{check, std::nullopt, ChainText(chain)};
    EmissionSummary summary;
    CommandAnswer answer;
    std::string& out = answer.text;
    std::vector<std::vector<std::string>> cells;
    nlohmann::ordered_json jsonReadings = nlohmann::ordered_json::array();
    if (commandLine.format == Format::Csv) {
        // Eight numbers a line: growing the text by doubling would copy it all again and again.
        constexpr std::size_t kBytesPerReading = 112;
        out.reserve(readings.size() * kBytesPerReading);
        out += ReadingCsvHeader();
    }
    for (const Reading& reading : readings) {
        const ReadingResult result = EvaluateReading(chain, check, reading, source);
        summary.Add(result);
        if (result.limit.distanceConverted && !setting.converted) {
            setting.converted = result.limit;
        }
        switch (commandLine.format) {
            case Format::Csv:
                AppendReadingCsv(result, out);
                break;
            case Format::Table: {
                std::vector<std::string> row;
                for (const ReportRow& r : ReadingRows(result, kDotLocale)) {
                    row.push_back(r.text);
                }
                cells.push_back(std::move(row));
                break;
            }
            case Format::Json:
                jsonReadings.push_back(ReportValues(ReadingRows(result, kDotLocale)));
                break;
        }
    }
    answer.pass = summary.pass;
    const Report summaryRows = EmissionSummaryRows(setting, summary, kDotLocale);
    if (commandLine.format == Format::Table) {
        std::vector<std::string> titles;
        for (const ReportColumn& column : ReadingColumns()) {
            titles.push_back(column.label);
        }
        titles.push_back("Detector");
        AppendColumnTable(out, titles, cells);
        out += '\n';
        AppendReportTable(out, summaryRows);
    } else if (commandLine.format == Format::Json) {
        const nlohmann::ordered_json object = {{"readings", std::move(jsonReadings)},
                                               {"summary", ReportValues(summaryRows)}};
        out = object.dump(2) + "\n";
    }
    return answer;
}

}  // namespace zantrix::cli
