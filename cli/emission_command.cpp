// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/emission_command.h"

#include <CLI/CLI.hpp>

#include "cli/output_sink.h"
#include "cli/report_writers.h"
#include "cli/usage_error.h"
#include "cli/value_reader.h"
#include "emc/chain_file.h"
#include "emc/emc_failures.h"
#include "emc/emission_rows.h"
#include "emc/emission_scan.h"
#include "emc/limit_line_file.h"
#include "emc/measurement_chain.h"
#include "emc/reading_level.h"
#include "emc/scan_files.h"
#include "emc/text_lines.h"
#include "platform/files/file_replace.h"
#include "report/report_date.h"
#include "report/test_report.h"
#include "report/test_report_html.h"
#include "text/utf8_path.h"

namespace zantrix::cli {

namespace {

// Joins `id(item)` for each item with ", ". No items give an empty string and one item gives its
// id alone. It is used for the known limits both in the help and in refusals.
std::string IdList(auto items, auto id) {
    std::string list;
    for (const auto& item : items) {
        list += (list.empty() ? "" : ", ") + std::string(id(item));
    }
    return list;
}

// The limit: a built-in one named by --limit, or the user's own from --limit-file (whose
// refusals name the file and line).
EmissionCheck ReadLimit(const EmissionCommandLine& commandLine) {
    // The two sides are equal when both or neither of --limit and --limit-file were given; ", not
    // both" is added only when both were.
    if (commandLine.limit.has_value() == commandLine.limitFile.has_value()) {
        throw UsageError(std::string("emission: give either --limit LIMIT or --limit-file FILE") +
                         (commandLine.limit ? ", not both" : ""));
    }
    EmissionCheck check;
    if (commandLine.limitFile) {
        check.limit = EmissionLimit::File;
        // A limit-line file is read at once, so its refusals name the file and line before the
        // chain or readings are read.
        check.file = ReadLimitLineFile(PathFromUtf8(*commandLine.limitFile));
        return check;
    }
    // An unknown id is refused with the list of every built-in limit id.
    const std::optional<EmissionLimit> limit = EmissionLimitFromId(*commandLine.limit);
    if (!limit) {
        Fail("--limit " + *commandLine.limit,
             "unknown limit (limits: " + IdList(EmissionLimits(), [](const LimitDefinition& i) {
                 return i.id;
             }) + ")");
    }
    check.limit = *limit;
    return check;
}

EmissionCheck ReadCheck(const EmissionCommandLine& commandLine) {
    // The limit is read first because the distance check depends on it: a conducted limit refuses
    // a distance, and a radiated one needs one.
    EmissionCheck check = ReadLimit(commandLine);
    check.distance = CheckDistanceFor(check.Limit(), commandLine.distance);
    // Without --detector the check's detector is left as set by default, which the option's help
    // describes as each band's own.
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
    // The split is at the first '=': "100MHz=52.5dBuV" gives "100MHz", read like the link's
    // frequency into its base unit, and "52.5dBuV".
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        Fail(argument, "expected FREQ=LEVEL, such as 100MHz=52.5dBuV");
    }
    Reading reading{};
    reading.frequency = ReadBaseValue(argument, Key::Frequency, text.substr(0, equals));
    // The level is read with strict syntax, and dBuV is the unit when none is written. When the
    // level cannot be read, `base` is empty and `refusal` says why.
    const TypedValue level =
        ReadReadingLevel(std::string_view(text).substr(equals + 1), ReadingLevelUnit("dBuV"),
                         {.syntax = TypedSyntax::Strict});
    if (!level.base) {
        Fail(argument, level.refusal);
    }
    reading.level_dBuV = *level.base;
    return reading;
}

// The readings of every scan file, several merged by maximum, and the scans they name; or the
// typed readings.
Scans ReadAllReadings(const EmissionCommandLine& commandLine) {
    // Files and typed readings cannot be mixed; the refusal names the first typed reading.
    if (!commandLine.readings.empty() && !commandLine.reading.empty()) {
        Fail("--reading " + commandLine.reading.front(),
             "give either --readings FILE or --reading FREQ=LEVEL, not both");
    }
    std::optional<LevelUnit> levelUnit;
    // --level-unit is only checked here and passed on for scan files that name no level unit. A
    // typed reading carries its own unit.
    if (commandLine.levelUnit) {
        levelUnit = LevelUnitFromText(*commandLine.levelUnit);
        if (!levelUnit) {
            Fail("--level-unit " + *commandLine.levelUnit,
                 "the level units are dBm, dBuV and dBmV");
        }
    }
    if (!commandLine.readings.empty()) {
        std::vector<std::filesystem::path> files;
        for (const std::string& name : commandLine.readings) {
            files.push_back(PathFromUtf8(name));
        }
        // Several files go to ReadScans together, which merges their readings by maximum.
        return ReadScans(files, levelUnit);
    }
    if (commandLine.reading.empty()) {
        throw UsageError("emission: no readings (give --readings FILE or --reading FREQ=LEVEL)");
    }
    // Typed readings have no scans, so their scan column stays empty.
    Scans typed;
    for (const std::string& text : commandLine.reading) {
        typed.readings.push_back(ReadTypedReading(text));
    }
    return typed;
}

// A dB figure of the peak search, as levels are typed: a number, "dB" after it optional.
double ReadPeakFigure(const std::string& option, const std::optional<std::string>& text,
                      double otherwise, double lowest, double highest) {
    // An absent figure keeps `otherwise`, which is the PeakOptions default. The test is written
    // negated so that a NaN fails it too. `option.substr(2)` drops the dashes: "--excursion" names
    // "excursion".
    if (!text) {
        return otherwise;
    }
    const std::string argument = option + " " + *text;
    const double value = ReadNumberIn(argument, *text, "dB");
    if (!(value >= lowest && value <= highest)) {
        Fail(argument, "the " + option.substr(2) + " is " + NumberText(lowest) + " dB to " +
                           NumberText(highest) + " dB");
    }
    return value;
}

PeakOptions ReadPeakOptions(const EmissionCommandLine& commandLine) {
    PeakOptions options;
    // The three tuning options are refused without --peaks, so none of them is silently ignored.
    if (!commandLine.peaks &&
        (commandLine.excursion || commandLine.acceptance || commandLine.maxPeaks)) {
        throw UsageError(
            "emission: --excursion, --acceptance and --max-peaks set the peak search of --peaks");
    }
    options.excursion_dB =
        ReadPeakFigure("--excursion", commandLine.excursion, options.excursion_dB, 0.0, 200.0);
    options.acceptance_dB = ReadPeakFigure("--acceptance", commandLine.acceptance,
                                           options.acceptance_dB, -200.0, 200.0);
    if (commandLine.maxPeaks) {
        const std::string argument = "--max-peaks " + *commandLine.maxPeaks;
        // The count may run up to one million, and 0 is then refused on its own, so at least one
        // suspect is always listed.
        options.maxPeaks = ReadCountIn(argument, *commandLine.maxPeaks, std::size_t{1'000'000});
        if (options.maxPeaks == 0) {
            Fail(argument, "at least 1");
        }
    }
    return options;
}

// The table's columns: the reading columns' titles, each right-aligned to its widest cell. The
// widths are found in a first pass over the readings and the rows written in a second, so that a
// table of any length needs the memory of one row.
class ReadingTable {
  public:
    // Each column's width starts at its title's width, so a column is never narrower than its
    // heading.
    explicit ReadingTable(LimitQuantity quantity) : columns_(ReadingColumns(quantity)) {
        for (const ReportColumn& column : columns_) {
            widths_.push_back(Columns(column.label));
        }
    }

    // Widens each column to its widest cell so far. Cells beyond the known columns are skipped.
    void Measure(const Report& rows) {
        for (std::size_t c = 0; c < widths_.size() && c < rows.size(); ++c) {
            widths_[c] = std::max(widths_[c], Columns(rows[c].text));
        }
    }
    void AppendTitles(std::string& out) const {
        std::vector<std::string> cells;
        for (const ReportColumn& column : columns_) {
            cells.push_back(column.label);
        }
        AppendCells(out, cells);
    }
    void AppendRow(std::string& out, const Report& rows) const {
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < widths_.size() && c < rows.size(); ++c) {
            cells.push_back(rows[c].text);
        }
        AppendCells(out, cells);
    }

  private:
    // Cells are right-aligned and separated by two blanks.
    void AppendCells(std::string& out, const std::vector<std::string>& cells) const {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) {
                out += "  ";
            }
            AppendPadded(out, cells[c], widths_[c], true);
        }
        // An empty last cell (a typed reading's scan) leaves no blanks at the line's end.
        out.erase(out.find_last_not_of(' ') + 1);
        out += '\n';
    }

    // A non-owning view over the columns of ReadingColumns(quantity).
    std::span<const ReportColumn> columns_;
    std::vector<std::size_t> widths_;
};

}  // namespace

// A conducted limit refuses any distance and returns the check's default distance. A radiated
// limit requires one, read in the distance's base unit; a value that CheckMeasuringDistance
// refuses is reported under the option as typed.
double CheckDistanceFor(const LimitDefinition& limit, const std::optional<std::string>& distance) {
    if (limit.Conducted()) {
        if (distance) {
            Fail("--distance " + *distance, limit.name +
                                                " is a conducted limit, of voltages at a port: it "
                                                "has no measuring distance");
        }
        return EmissionCheck{}.distance;
    }
    if (!distance) {
        throw UsageError("emission: " + limit.name +
                         " is a radiated limit: give the measuring distance with --distance");
    }
    const std::string argument = "--distance " + *distance;
    const double value = ReadBaseValue(argument, Key::Distance, *distance);
    try {
        CheckMeasuringDistance(value);
    } catch (const EmcInputError& e) {
        Fail(argument, e.Message());
    }
    return value;
}

// Each option is bound by reference to `commandLine`, `format` and `failOnExceed`, so all three
// must outlive the parse. Options that may be absent use option functions, so they stay empty
// unless given.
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
        ->add_option("--readings", commandLine.readings,
                     "A scan: a readings CSV, an EMI receiver's ASCII export, a spectrum "
                     "analyser's CSV or bare columns (repeatable: scans merged by maximum)")
        ->type_name("FILE")
        ->allow_extra_args(false);
    command
        ->add_option_function<std::string>(
            "--level-unit", [&commandLine](const std::string& v) { commandLine.levelUnit = v; },
            "dBm, dBuV or dBmV: the level unit of scan files that name none")
        ->type_name("UNIT");
    command->add_option("--reading", commandLine.reading, "One reading, such as 100MHz=52.5dBuV")
        ->type_name("FREQ=LEVEL")
        ->allow_extra_args(false);
    // Registers an option that sets its optional text only when it is given. The lambda keeps
    // `target` by reference, so that field must outlive the parse too.
    const auto text = [command](const char* name, std::optional<std::string>& target,
                                const std::string& help, const char* type) {
        command
            ->add_option_function<std::string>(
                name, [&target](const std::string& v) { target = v; }, help)
            ->type_name(type);
    };
    text("--limit", commandLine.limit,
         "The limit: " + IdList(EmissionLimits(), [](const LimitDefinition& i) { return i.id; }),
         "LIMIT");
    text("--limit-file", commandLine.limitFile,
         "A limit of your own, from a limit-line file (CSV), instead of --limit", "FILE");
    text("--distance", commandLine.distance,
         "The measuring distance, 1 m to 100 m (a radiated limit only)", "DISTANCE");
    command
        ->add_option_function<std::string>(
            "--detector", [&commandLine](const std::string& v) { commandLine.detector = v; },
            "qp, av or pk for readings that name none (default: each band's own)")
        ->type_name("DETECTOR");
    command->add_flag("--peaks", commandLine.peaks,
                      "List the suspects of the peak search instead of every reading");
    text("--excursion", commandLine.excursion,
         "A peak stands this far above the trace on each side (default 6 dB)", "dB");
    text("--acceptance", commandLine.acceptance,
         "A peak within this of its limit, or over it, is a suspect (default 6 dB)", "dB");
    text("--max-peaks", commandLine.maxPeaks, "List at most this many suspects (default 25)", "N");
    command->add_option("--format", format, "table (default), csv or json")->type_name("FORMAT");
    text("--report", commandLine.report,
         "Also write the test report to FILE (HTML: the chain with its files' SHA-256, the limit, "
         "the summary, the chart, the suspects); dated now, or by SOURCE_DATE_EPOCH",
         "FILE.html");
    text("--title", commandLine.title, "The report's title", "TEXT");
    command->add_option("--note", commandLine.notes, "A note in the report (repeatable)")
        ->type_name("TEXT")
        ->allow_extra_args(false);
    command->add_flag("--fail-on-exceed", failOnExceed,
                      "Exit with status 4 when a reading fails its limit");
    return command;
}

EmissionOutcome AnswerEmission(const EmissionCommandLine& commandLine, std::FILE* stream) {
    // --title and --note only head the report, so they are refused without --report.
    if (!commandLine.report && (commandLine.title || !commandLine.notes.empty())) {
        throw UsageError("emission: --title and --note head the report of --report");
    }
    const EmissionCheck check = ReadCheck(commandLine);
    const PeakOptions peakOptions = ReadPeakOptions(commandLine);
    // The report's time is fixed once, before any file is read. The help ties it to now or
    // SOURCE_DATE_EPOCH, and a time that cannot be had is a usage error.
    std::optional<std::int64_t> reportTime;
    if (commandLine.report) {
        const ReportInstant instant = ReportInstantNow();
        if (!instant.seconds) {
            throw UsageError("--report " + *commandLine.report + ": " + instant.refusal);
        }
        reportTime = instant.seconds;
    }
    const std::filesystem::path chainFile = PathFromUtf8(commandLine.chain);
    const ChainDescription description = ReadChainFile(chainFile);
    // The chain is loaded for the limit's quantity, so the limit must be read first.
    const MeasurementChain chain = LoadChain(description, chainFile, check.Limit().quantity);
    const Scans all = ReadAllReadings(commandLine);
    const std::string chainText = ChainText(chain);

    // The report holds every reading evaluated, besides the answer streamed below; it is
    // written first, so that a report that cannot be written leaves no answer that looks whole.
    if (commandLine.report) {
        // The report needs every reading evaluated at once, so it has its own full scan, apart
        // from the streamed answer.
        const EmissionScan scan =
            EvaluateScan(&chain, {}, check, all.readings, all.scans, peakOptions);
        const ReportHeading heading{commandLine.title.value_or(""), commandLine.notes};
        const std::string html =
            TestReportHtml(MakeTestReport(scan, description, chain, heading, *reportTime));
        // When the report cannot be written, the outcome carries only the failure and nothing goes
        // to `stream`.
        if (const std::optional<FileError> failure =
                ReplaceFileContents(PathFromUtf8(*commandLine.report), html)) {
            EmissionOutcome refused;
            refused.reportFailure = *commandLine.report + ": " + failure->Reason();
            return refused;
        }
    }
    // One set of rows, refilled for each reading written.
    Report rows;
    // Refills the shared `rows` and returns a reference to them, which is valid only until the
    // next call.
    const auto rowsOf = [&](const EvaluatedReading& reading, FigureTexts texts) -> const Report& {
        FillReadingRows(rows, reading, check, ScanName(reading.reading, all.scans), kDotLocale,
                        texts);
        return rows;
    };

    // The readings written: every one in the order given, or the suspects, worst first, which
    // a first pass over every reading finds (keeping only what the peak search reads of each).
    ScanEvaluator evaluator(&chain, {}, check, all.scans);
    std::vector<std::size_t> written;
    if (commandLine.peaks) {
        std::vector<TracePoint> points;
        for (std::size_t i = 0; i < all.readings.size(); ++i) {
            if (const std::optional<TracePoint> point =
                    PointOf(evaluator.Evaluate(all.readings[i]), i)) {
                points.push_back(*point);
            }
        }
        // The suspects come back as indices into `all.readings`, which keeps the memory to the
        // trace points and not whole evaluations.
        written = FindSuspects(std::move(points), peakOptions);
    }
    const auto forEachWritten = [&](const auto& write) {
        if (commandLine.peaks) {
            // A fresh evaluator for the second pass keeps `evaluator`'s summary from counting the
            // suspects twice.
            ScanEvaluator again(&chain, {}, check, all.scans);
            for (const std::size_t i : written) {
                write(again.Evaluate(all.readings[i]));
            }
        } else {
            for (const Reading& reading : all.readings) {
                write(evaluator.Evaluate(reading));
            }
        }
    };

    // The table lays its columns out to the widest cell, which a pass of its own finds.
    ReadingTable table(check.Limit().quantity);
    if (commandLine.format == Format::Table) {
        // The measuring pass has its own evaluator for the same reason, and walks the same
        // readings in the same order as the writing pass.
        ScanEvaluator measuring(&chain, {}, check, all.scans);
        const auto measure = [&](const Reading& reading) {
            table.Measure(rowsOf(measuring.Evaluate(reading), FigureTexts::Written));
        };
        if (commandLine.peaks) {
            for (const std::size_t i : written) {
                measure(all.readings[i]);
            }
        } else {
            for (const Reading& reading : all.readings) {
                measure(reading);
            }
        }
    }

    OutputSink sink(stream);
    std::string& out = sink.Text();
    // Only the table gets the written figure texts; csv and json get rows without them.
    const FigureTexts texts =
        commandLine.format == Format::Table ? FigureTexts::Written : FigureTexts::Omitted;
    const char* listKey = commandLine.peaks ? "peaks" : "readings";
    switch (commandLine.format) {
        case Format::Csv:
            out += ReadingCsvHeader(check.Limit().quantity);
            break;
        case Format::Table:
            table.AppendTitles(out);
            break;
        case Format::Json:
            out += std::string("{\n  \"") + listKey + "\": [";
            break;
    }
    bool first = true;
    forEachWritten([&](const EvaluatedReading& reading) {
        const Report& filled = rowsOf(reading, texts);
        switch (commandLine.format) {
            case Format::Csv:
                AppendReadingCsv(filled, out);
                break;
            case Format::Table:
                table.AppendRow(out, filled);
                break;
            case Format::Json:
                // The first element goes on a new line and every later one after a comma, so the
                // array never gets a trailing comma.
                out += first ? "\n    " : ",\n    ";
                AppendNested(out, ReportValues(filled), 4);
                break;
        }
        first = false;
        // The sink is given the text after each reading, so the buffer does not grow with the
        // scan.
        sink.Pass();
    });
    const ScanSummary& summary = evaluator.Summary();
    // The number of suspects listed is `written.size()`; it is only used with --peaks.
    const PeakSearch search{peakOptions, written.size()};
    const Report summaryRows = EmissionSummaryRows(check, chainText, false, summary, kDotLocale,
                                                   commandLine.peaks ? &search : nullptr);
    switch (commandLine.format) {
        case Format::Csv:
            break;
        case Format::Table:
            out += '\n';
            AppendReportTable(out, summaryRows);
            break;
        case Format::Json:
            // When `first` is still true, no element was written, so the array closes on the same
            // line as "[".
            out += first ? "],\n  \"summary\": " : "\n  ],\n  \"summary\": ";
            AppendNested(out, ReportValues(summaryRows), 2);
            out += "\n}\n";
            break;
    }
    EmissionOutcome outcome;
    // `written` is true only when every part of the answer reached the stream. The other fields
    // are taken from the summary of `evaluator`.
    outcome.written = sink.Finish();
    outcome.failed = summary.failed > 0;
    outcome.readings = summary.readings;
    outcome.unevaluated = summary.unevaluated;
    outcome.firstFailure = summary.firstFailure;
    return outcome;
}

}  // namespace zantrix::cli
