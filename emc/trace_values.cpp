// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/trace_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/frequency_text.h"
#include "emc/emc_failures.h"
#include "emc/reading_level.h"
#include "emc/text_lines.h"
#include "numeric/invariant_number.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// Longer cells are no number of any instrument's; they are refused without a copy.
constexpr std::size_t kLongestNumber = 64;

using NumberBuffer = std::array<char, kLongestNumber>;

// The cell with its commas made points, in buffer; the cell itself when it is too long to be a
// number.
std::string_view WithDecimalPoint(std::string_view cell, NumberBuffer& buffer) {
    // A cell longer than the buffer is returned as it is, so replace_copy never writes past the
    // buffer.
    if (cell.size() > buffer.size()) {
        return cell;
    }
    std::replace_copy(cell.begin(), cell.end(), buffer.begin(), ',', '.');
    // The view points into the caller's buffer and is valid only as long as that buffer lives.
    return std::string_view(buffer.data(), cell.size());
}

std::string MarkName(char mark) {
    return mark == ',' ? "a decimal comma" : "a decimal point";
}

}  // namespace

// decimalComma says whether a comma inside a cell may be a decimal mark.
FileNumbers::FileNumbers(const std::filesystem::path& source, bool decimalComma)
    : source_(source), decimalComma_(decimalComma) {}

double FileNumbers::Read(std::string_view cell, std::size_t line, std::string_view what) {
    if (cell.empty()) {
        throw EmcInputError(source_, line,
                            "an empty cell where the " + std::string(what) + " is expected");
    }
    const bool point = cell.find('.') != std::string_view::npos;
    // A comma counts as a mark only when decimal commas are allowed; a point always does.
    const bool comma = decimalComma_ && cell.find(',') != std::string_view::npos;
    if (point && comma) {
        throw EmcInputError(source_, line,
                            "the " + std::string(what) + " " + Quoted(cell) +
                                " has both '.' and ',': a number has one decimal mark and no "
                                "thousands separator");
    }
    NumberBuffer buffer;
    // "3,0E+07" is read as "3.0E+07", giving 30000000.
    const std::string_view number = comma ? WithDecimalPoint(cell, buffer) : cell;
    const std::optional<double> value = InvariantNumberValue(number);
    if (!value) {
        // Text that is entirely a number's syntax yet gives no value, such as "1e999", is out of
        // range; anything else is not a number.
        const bool wellFormed = InvariantNumberLength(number) == number.size();
        throw EmcInputError(source_, line,
                            "the " + std::string(what) + " " + Quoted(cell) +
                                (wellFormed ? " is beyond the number range" : " is not a number"));
    }
    // The first number with a mark fixes the mark and remembers its line; a later number with the
    // other mark is refused naming both lines, and numbers without a mark pass either way.
    if (point || comma) {
        const char mark = comma ? ',' : '.';
        if (mark_ == 0) {
            mark_ = mark;
            markLine_ = line;
        } else if (mark != mark_) {
            throw EmcInputError(source_, line,
                                "the " + std::string(what) + " " + Quoted(cell) + " has " +
                                    MarkName(mark) + ", but line " + std::to_string(markLine_) +
                                    " has " + MarkName(mark_) +
                                    ": a file keeps to one decimal mark");
        }
    }
    return *value;
}

TraceValues::TraceValues(const std::filesystem::path& source, char separator, std::size_t lineBound)
    : source_(source),
      separator_(separator),
      lineBound_(lineBound),
      numbers_(source, separator != ',') {}

void TraceValues::Refuse(std::size_t line, const std::string& message) const {
    throw EmcInputError(source_, line, message);
}

void TraceValues::Begin(double hertzPerUnit, std::size_t expected, std::size_t line) {
    hertzPerUnit_ = hertzPerUnit;
    readings_.clear();
    readings_.reserve(std::min(expected, lineBound_ > line ? lineBound_ - line : 0));
}

void TraceValues::Add(std::string_view line, std::size_t number) {
    Add(SplitLineCells(line, separator_), line, number);
}

void TraceValues::Add(const LineCells& cells, std::string_view line, std::size_t number) {
    // Exactly two filled cells are needed; Refuse throws, so each refusal ends the call.
    if (cells.filled != 2) {
        const std::string expected = " where a frequency and a level are expected";
        if (cells.filled == 0) {
            Refuse(number, Quoted(line) + " holds no value" + expected);
        }
        if (cells.filled == 1) {
            Refuse(number, Quoted(cells.cell[0]) + " alone" + expected);
        }
        const bool decimalComma = separator_ == ',' && InvariantNumberValue(cells.cell[2]);
        Refuse(number,
               std::to_string(cells.filled) + " cells" + expected +
                   (decimalComma ? " (with ',' between the cells, the decimal point is '.')" : ""));
    }
    // Scaling comes before the checks, so a product that overflows is caught as beyond range; the
    // negated comparison below also refuses NaN.
    const double frequency = numbers_.Read(cells.cell[0], number, "frequency") * hertzPerUnit_;
    if (!std::isfinite(frequency)) {
        Refuse(number, "the frequency " + Quoted(cells.cell[0]) + " is beyond the number range");
    }
    if (!(frequency > 0.0)) {
        Refuse(number, "the frequency " + Quoted(cells.cell[0]) + " is not above 0 Hz");
    }
    // Frequencies rise strictly within a trace: a repeated frequency is refused, naming the line
    // of the one before.
    if (!readings_.empty() && !(frequency > readings_.back().frequency)) {
        Refuse(number, "the frequency " + FrequencyText(frequency) + " is not above " +
                           FrequencyText(readings_.back().frequency) + " of line " +
                           std::to_string(readings_.back().line) +
                           ": a trace's frequencies rise from line to line");
    }
    // The level is read only after the frequency passes, so a bad frequency is reported first; the
    // level's range is checked later, in MakeTrace.
    const double level = numbers_.Read(cells.cell[1], number, "level");
    readings_.push_back(Reading{frequency, level, std::nullopt, number});
}

std::vector<Reading> TraceValues::Take() {
    // readings_ is left empty, so the same TraceValues can begin another trace.
    return std::exchange(readings_, {});
}

std::size_t LineBound(std::string_view text) {
    std::size_t ends = 0;
    for (const char end : {'\n', '\r'}) {
        // memchr finds each end many bytes at a time, where a count of every byte goes one by one.
        const char* at = text.data();
        const char* last = text.data() + text.size();
        while ((at = static_cast<const char*>(std::memchr(at, end, last - at))) != nullptr) {
            ++ends;
            ++at;
        }
    }
    // '\n' and '\r' are counted apart, so "a\r\nb" gives 2 ends and a bound of 3; the result is
    // used only for reservations.
    return ends + 1;
}

bool IsNumberCell(std::string_view cell, bool decimalComma) {
    // An empty cell is never a number.
    if (!cell.empty() && InvariantNumberLength(cell) == cell.size()) {
        return true;
    }
    if (!decimalComma || cell.empty()) {
        return false;
    }
    NumberBuffer buffer;
    // With decimalComma, "12,5" is retried as "12.5".
    return InvariantNumberLength(WithDecimalPoint(cell, buffer)) == cell.size();
}

std::optional<LevelUnit> TraceLevelUnit(std::string_view written, std::size_t line,
                                        std::optional<LevelUnit> given,
                                        const std::filesystem::path& source) {
    if (written.empty()) {
        // A file that names no unit takes the given one, which may be none.
        return given;
    }
    const std::optional<LevelUnit> named = LevelUnitFromText(written);
    if (!named) {
        // A unit such as "dBuV/m" gets a hint about the transducer.
        const bool field = EndsWithIgnoringAsciiCase(written, "/m");
        throw EmcInputError(
            source, line,
            "readings are in dBuV, dBm or dBmV, not " + Quoted(written) +
                (field ? " (a level per metre has a transducer applied already; the chain "
                         "applies it here: export the receiver's own levels)"
                       : ""));
    }
    if (given && *given != *named) {
        throw EmcInputError(source, line,
                            "the file's level unit is " + Quoted(written) + ", but " +
                                std::string(LevelUnitName(*given)) + " was given: give " +
                                std::string(LevelUnitName(*named)) + " or none");
    }
    return named;
}

Trace MakeTrace(std::string name, std::vector<Reading> readings, LevelUnit unit,
                std::optional<Detector> detector, const std::filesystem::path& source) {
    for (Reading& reading : readings) {
        // Each level is converted to dBuV in place, then checked at its own line; a reading's own
        // detector wins over the trace's.
        reading.level_dBuV = LevelInDbuv(reading.level_dBuV, unit);
        if (std::string refusal = ReadingLevelRefusal(reading.level_dBuV); !refusal.empty()) {
            throw EmcInputError(source, reading.line, refusal);
        }
        if (!reading.detector) {
            reading.detector = detector;
        }
    }
    return Trace{std::move(name), detector, std::move(readings)};
}

std::string TraceFileName(const std::filesystem::path& source) {
    return PathText(source.filename());
}

}  // namespace zantrix
