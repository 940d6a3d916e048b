// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/csv_reader.h"

#include <cmath>
#include <optional>

#include "core/typed_unit.h"
#include "emc/emc_failures.h"
#include "emc/line_cells.h"
#include "emc/text_lines.h"
#include "numeric/invariant_number.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// A header's frequency unit that FindUnitName does not take.
std::string UnknownFrequencyUnit(std::string_view name) {
    // The message Header raises when FindUnitName finds no rule for the bracketed frequency unit;
    // it lists the units the reader accepts.
    return "unknown frequency unit " + Quoted(name) +
           " (Hz, kHz, MHz or GHz in any letter case, but not mHz: a millihertz)";
}

// Blanks are trimmed from the whole line before the empty and '#' tests, so a line of only spaces
// or an indented "#" comment is skipped too.
constexpr std::string_view kBlanks = " \t";

// Tab wins over ';', and ';' wins over ','. For example, "Frequency [MHz];AF [dB/m]" gives ';',
// and "30,5;18" also gives ';'. ReadCsv calls this only for the first line that is not a comment,
// and splits every later line with the same character, so a later line written with another
// separator comes out as one cell and fails CheckCount.
char SeparatorOf(std::string_view line) {
    if (line.find('\t') != std::string_view::npos) {
        return '\t';
    }
    if (line.find(';') != std::string_view::npos) {
        return ';';
    }
    return ',';
}

// The unit in the brackets that end a header cell ("Frequency [MHz]"), "" without brackets.
std::optional<std::string_view> BracketedUnit(std::string_view cell) {
    // rfind takes the last '['. For "Frequency [MHz]", open is 10 and the size is 15, so
    // substr(11, 3) gives "MHz". A '[' without a trailing ']' gives nullopt, which Header reports
    // as a missing ']'. Empty brackets "[]" give "", the same as no brackets.
    const std::size_t open = cell.rfind('[');
    if (open == std::string_view::npos) {
        return std::string_view();
    }
    if (!cell.ends_with(']')) {
        return std::nullopt;
    }
    return Trim(cell.substr(open + 1, cell.size() - open - 2), " ");
}

// Holds the column rule and the source to name in every EmcInputError. source_ is a reference, so
// the path given must outlive the Reader, as it does within one ReadCsv call.
class Reader {
  public:
    Reader(const std::filesystem::path& source, CsvColumns columns)
        : source_(source), columns_(columns) {}

    [[noreturn]] void Refuse(std::size_t line, const std::string& message) const {
        throw EmcInputError(source_, line, message);
    }

    // Two takes exactly 2 cells, TwoOrThree takes 2 or 3, and Three takes exactly 3. The header
    // line is held to the same count. For example, 4 cells under Two give "4 cells where 2 are
    // expected (frequency, value)".
    void CheckCount(const LineCells& cells, std::size_t line) const {
        const char* expected = "2 are expected (frequency, value)";
        bool fits = cells.count == 2;
        switch (columns_) {
            case CsvColumns::Two:
                break;
            case CsvColumns::TwoOrThree:
                expected = "2 or 3 are expected (frequency, level and detector)";
                fits = fits || cells.count == 3;
                break;
            case CsvColumns::Three:
                expected = "3 are expected (frequency, limit and detector)";
                fits = cells.count == 3;
                break;
        }
        if (!fits) {
            Refuse(line, std::to_string(cells.count) + (cells.count == 1 ? " cell" : " cells") +
                             " where " + expected);
        }
    }

    // Refuse never returns, so every path either returns a value or throws.
    double Number(std::string_view cell, char separator, std::size_t line) const {
        if (const std::optional<double> value = InvariantNumberValue(cell)) {
            return *value;
        }
        if (cell.empty()) {
            Refuse(line, "an empty cell where a number is expected");
        }
        // The hint about a decimal comma is added only when ',' is not the separator, because with
        // ',' as separator a comma would already have split the cell. For example, "18,2" in a ';'
        // file gets the hint.
        const bool decimalComma = separator != ',' && cell.find(',') != std::string_view::npos;
        Refuse(line, Quoted(cell) + " is not a number" +
                         (decimalComma ? " (the decimal point is '.')" : ""));
    }

    // Without brackets, or with empty brackets, on the frequency cell, the defaults stay: "Hz",
    // unnamed, 1.0 hertz per unit. The value unit is kept as written and is not checked here.
    CsvHeader Header(const LineCells& cells, std::size_t line) const {
        CheckCount(cells, line);
        CsvHeader header;
        header.line = line;
        const std::optional<std::string_view> frequencyUnit = BracketedUnit(cells.cell[0]);
        if (!frequencyUnit) {
            Refuse(line, "the frequency column's unit in " + Quoted(cells.cell[0]) +
                             " has no closing ']'");
        }
        if (!frequencyUnit->empty()) {
            const UnitRule* found = FindUnitName(Key::Frequency, *frequencyUnit);
            if (found == nullptr) {
                Refuse(line, UnknownFrequencyUnit(*frequencyUnit));
            }
            header.frequencyUnit = found->name;
            header.frequencyUnitNamed = true;
            // The hertz in one of the named unit; Row multiplies each frequency cell by it.
            header.hertzPerUnit = found->baseFromShown(1.0);
        }
        const std::optional<std::string_view> valueUnit = BracketedUnit(cells.cell[1]);
        if (!valueUnit) {
            Refuse(line,
                   "the value column's unit in " + Quoted(cells.cell[1]) + " has no closing ']'");
        }
        header.valueUnit = *valueUnit;
        return header;
    }

    // The frequency is scaled first and checked afterwards, so a written number that overflows
    // only after scaling is still refused. For example, "1e308" under a unit worth 1e9 Hz becomes
    // infinite. Zero and negative frequencies are refused by the test below.
    CsvRow Row(const LineCells& cells, char separator, double hertzPerUnit,
               std::size_t line) const {
        CheckCount(cells, line);
        const double frequency = Number(cells.cell[0], separator, line) * hertzPerUnit;
        if (!std::isfinite(frequency)) {
            Refuse(line, "the frequency " + Quoted(cells.cell[0]) + " is beyond the number range");
        }
        if (!(frequency > 0.0)) {
            Refuse(line, "the frequency " + Quoted(cells.cell[0]) + " is not above 0 Hz");
        }
        const double value = Number(cells.cell[1], separator, line);
        // A view into the caller's text, so it stays valid only while that text does.
        const std::string_view third = cells.count == 3 ? cells.cell[2] : std::string_view();
        return CsvRow{frequency, value, third, line};
    }

  private:
    const std::filesystem::path& source_;
    CsvColumns columns_;
};

// A first cell that begins with anything other than a digit, '+', '-' or '.' starts a header. "30"
// and ".5" start rows. An empty first cell is not a header: it reads as a row and is refused as an
// empty cell.
bool StartsHeader(std::string_view firstCell) {
    return !firstCell.empty() && !IsAsciiDigit(firstCell.front()) && firstCell.front() != '+' &&
           firstCell.front() != '-' && firstCell.front() != '.';
}

}  // namespace

CsvHeader ReadCsv(std::string_view text, const std::filesystem::path& source, CsvColumns columns,
                  const std::function<void(const CsvRow&)>& onRow,
                  const std::function<void(const CsvHeader&)>& onHeader) {
    const Reader reader(source, columns);
    CsvHeader header;
    std::optional<char> separator;
    TextLines lines(text);
    while (lines.Next()) {
        const std::string_view line = Trim(lines.Line(), kBlanks);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The separator is still unset only on the first line that is not blank or a comment.
        const bool first = !separator;
        if (first) {
            separator = SeparatorOf(line);
        }
        const LineCells cells = SplitLineCells(line, *separator);
        // Only that first line can be a header. A text line further down goes to Row and is
        // refused as not a number.
        if (first && StartsHeader(cells.cell[0])) {
            header = reader.Header(cells, lines.Number());
            if (onHeader) {
                onHeader(header);
            }
            continue;
        }
        onRow(reader.Row(cells, *separator, header.hertzPerUnit, lines.Number()));
    }
    return header;
}

}  // namespace zantrix
