// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/trace_file.h"

#include <utility>

#include "emc/csv_reader.h"
#include "emc/emc_failures.h"
#include "emc/instrument_export.h"
#include "emc/line_cells.h"
#include "emc/text_lines.h"
#include "emc/trace_values.h"
#include "numeric/invariant_number.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// Lines and first cells are trimmed of space and tab only; every other character stays part of the
// text.
constexpr std::string_view kBlanks = " \t";

// Appended to the refusal of a list of items that holds no trace, so the message names every
// format this reader accepts.
constexpr std::string_view kFormatsRead =
    "trace files are an EMI receiver's ASCII export (items 'name;value', then 'Trace 1:' and "
    "'Values;N'), a spectrum analyser's CSV (items 'name,value', then a line 'DATA' and the "
    "values), the readings CSV (a header 'Frequency [MHz],Level [dBm]', then rows) or bare "
    "columns of frequency in Hz and level";

enum class TraceFormat { ReadingsCsv, InstrumentExport, BareColumns };

// What Recognise passes to the parser it chooses; separator is 0 for the readings CSV, which finds
// its own.
struct Recognised {
    TraceFormat format;
    std::size_t line;  // the first line that is neither empty nor a comment
    char separator;    // of the items (InstrumentExport) or columns (BareColumns)
};

// Callers trim the line first, so an indented "#" line is also a comment here.
bool IsSignificant(std::string_view line) {
    return !line.empty() && line.front() != '#';
}

// The first of the separators that occurs in line, 0 for none.
char FirstSeparator(std::string_view line, std::string_view separators) {
    // find_first_of gives the earliest position, not the earliest character of separators: for
    // "Type;EMI,x" it returns ';'.
    const std::size_t at = line.find_first_of(separators);
    return at == std::string_view::npos ? 0 : line[at];
}

// The separator of bare columns, as the readings CSV decides it, with blanks as the last choice.
char ColumnSeparator(std::string_view line) {
    // The list's order wins, not the position on the line: "1,5;2" gives ';', and a line with a
    // tab always gives tab.
    for (const char separator : {'\t', ';', ','}) {
        if (line.find(separator) != std::string_view::npos) {
            return separator;
        }
    }
    return ' ';
}

// A column header's first cell that names the frequency: with a unit in brackets, or by name.
bool NamesFrequency(std::string_view cell) {
    // Any bracket counts, as in "Frequency [MHz]"; the names compare ignoring ASCII case, so
    // "FREQ" or "F" also qualify.
    if (cell.find('[') != std::string_view::npos) {
        return true;
    }
    for (const std::string_view name : {"Frequency", "Freq", "f"}) {
        if (EqualsIgnoringAsciiCase(cell, name)) {
            return true;
        }
    }
    return false;
}

std::string_view FirstCell(std::string_view line, std::string_view separators) {
    // Without a separator, find_first_of gives npos and substr keeps the whole line.
    return Trim(line.substr(0, line.find_first_of(separators)), kBlanks);
}

// The format of text, from its first lines (see trace_file.h).
Recognised Recognise(std::string_view text, const std::filesystem::path& source) {
    TextLines lines(text);
    std::size_t firstLine = 0;
    bool secondSeen = false;
    bool severalCells = false;  // the first line has more than one cell that is not empty
    char separator = 0;         // of a list of items: the first on the first line that has one
    while (lines.Next()) {
        const std::string_view line = Trim(lines.Line(), kBlanks);
        if (!IsSignificant(line)) {
            continue;
        }
        if (firstLine == 0) {
            firstLine = lines.Number();
            // Blanks count as separators for the number test, so "1e6 -40" starts with a number,
            // but not for the name test below, so "Frequency [MHz]" stays one cell.
            if (IsNumberCell(FirstCell(line, ";\t, "), false)) {
                return {TraceFormat::BareColumns, firstLine, ColumnSeparator(line)};
            }
            if (NamesFrequency(FirstCell(line, ";\t,"))) {
                return {TraceFormat::ReadingsCsv, firstLine, 0};
            }
            // severalCells is kept for the next significant line's check: "Hz;dBm" has two filled
            // cells, "Type" has one.
            separator = FirstSeparator(line, ";,\t");
            severalCells = separator != 0 && SplitLineCells(line, separator).filled > 1;
            continue;
        }
        // A first line of several cells over one that starts with a number: a column header.
        if (!secondSeen && severalCells && IsNumberCell(FirstCell(line, ";\t, "), false)) {
            return {TraceFormat::ReadingsCsv, firstLine, 0};
        }
        // From the second line on, the scan ends as soon as a separator is known; a first line
        // without one lets later lines supply it, and a file with none at all gets ';'.
        secondSeen = true;
        if (separator == 0) {
            separator = FirstSeparator(line, ";,\t");
        }
        if (separator != 0) {
            break;
        }
    }
    // firstLine stays 0 while no significant line has been seen, since a line it takes is numbered
    // above 0.
    if (firstLine == 0) {
        throw EmcInputError(source, "no readings: the file holds no line of text");
    }
    return {TraceFormat::InstrumentExport, firstLine, separator == 0 ? ';' : separator};
}

std::vector<Trace> ParseBareColumns(std::string_view text, const std::filesystem::path& source,
                                    std::optional<LevelUnit> levelUnit,
                                    const Recognised& recognised) {
    // Bare columns name no unit, so a given one is required; the refusal points at the first
    // significant line.
    if (!levelUnit) {
        throw EmcInputError(
            source, recognised.line,
            "the file has no header that names its level unit: " + std::string(kGiveLevelUnit));
    }
    const std::size_t lineBound = LineBound(text);
    TraceValues values(source, recognised.separator, lineBound);
    values.Begin(1.0, lineBound, 0);
    TextLines lines(text);
    while (lines.Next()) {
        const std::string_view line = Trim(lines.Line(), kBlanks);
        if (IsSignificant(line)) {
            // No header is skipped: every significant line, the first included, must be a
            // frequency and a level.
            values.Add(line, lines.Number());
        }
    }
    return {MakeTrace(TraceFileName(source), values.Take(), *levelUnit, std::nullopt, source)};
}

bool IsUtf16(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

}  // namespace

Trace ParseReadingsCsv(std::string_view text, const std::filesystem::path& source,
                       std::optional<LevelUnit> levelUnit) {
    std::vector<Reading> readings;
    // The line bound is reserved as an upper bound on the number of rows.
    readings.reserve(LineBound(text));
    const CsvHeader header = ReadCsv(text, source, CsvColumns::TwoOrThree, [&](const CsvRow& row) {
        std::optional<Detector> detector;
        if (!row.third.empty()) {
            detector = DetectorFromId(row.third);
            // With ',' between cells, a level written "45,5" splits into "45" and a third cell
            // "5"; a number there is refused with that hint rather than as an unknown detector.
            if (!detector && InvariantNumberValue(row.third)) {
                throw EmcInputError(source, row.line,
                                    "a third number " + Quoted(row.third) +
                                        " where a detector (qp, av, pk) or nothing is expected: "
                                        "the decimal point is '.' (a decimal comma splits a "
                                        "number into two cells)");
            }
            if (!detector) {
                throw EmcInputError(source, row.line,
                                    "unknown detector " + Quoted(row.third) + " (qp, av, pk)");
            }
        }
        readings.push_back({row.frequency, row.value, detector, row.line});
    });
    // The unit in the header's brackets wins, and a differing given unit is refused; with neither,
    // the levels are taken as dBuV.
    const std::optional<LevelUnit> unit =
        TraceLevelUnit(header.valueUnit, header.line, levelUnit, source);
    if (readings.empty()) {
        throw EmcInputError(source, header.line, "no readings");
    }
    return MakeTrace(TraceFileName(source), std::move(readings), unit.value_or(LevelUnit::dBuV),
                     std::nullopt, source);
}

std::vector<Trace> ParseTraceText(std::string_view text, const std::filesystem::path& source,
                                  std::optional<LevelUnit> levelUnit) {
    if (IsUtf16(text)) {
        throw EmcInputError(source, 1,
                            "the file is UTF-16 text: trace files are read as ASCII or UTF-8");
    }
    const Recognised recognised = Recognise(text, source);
    switch (recognised.format) {
        case TraceFormat::ReadingsCsv: {
            std::vector<Trace> traces;
            traces.push_back(ParseReadingsCsv(text, source, levelUnit));
            return traces;
        }
        case TraceFormat::BareColumns:
            return ParseBareColumns(text, source, levelUnit, recognised);
        case TraceFormat::InstrumentExport:
            break;
    }
    // The separator found for the items goes on to the export reader; an empty result means no
    // "Trace N:" or "DATA" line was found.
    std::vector<Trace> traces =
        ParseInstrumentExport(text, source, levelUnit, recognised.separator);
    if (traces.empty()) {
        throw EmcInputError(source, recognised.line,
                            "no trace: this line begins a list of items, but no 'Trace 1:' or "
                            "'DATA' line follows; " +
                                std::string(kFormatsRead));
    }
    return traces;
}

std::vector<Trace> ReadTraceFile(const std::filesystem::path& file,
                                 std::optional<LevelUnit> levelUnit) {
    return ParseTraceText(ReadFileBytes(file), file, levelUnit);
}

}  // namespace zantrix
