// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emc/line_cells.h"
#include "emc/trace_file.h"

// What the trace readers of trace_file.h share: the numbers of a file whose decimal mark the file
// decides, the lines of a trace's values, the level unit of a trace and the trace made of them.
namespace zantrix {

// The end of a refusal of a file that names no level unit, for the command line and the window.
inline constexpr std::string_view kGiveLevelUnit =
    "give its level unit with --level-unit dBm, dBuV or dBmV";

// Numbers of one file in the invariant syntax ("." as decimal point, optional exponent) or, where
// the file may write a decimal comma (a comma does not separate its cells), with "," instead
// ("12,5", "3,0E+07"). The first number with a decimal mark decides for the whole file; a later
// one with the other mark is refused naming the line that decided, and one with both is refused
// (no thousands separators): never a guess per value.
class FileNumbers {
  public:
    FileNumbers(const std::filesystem::path& source, bool decimalComma);

    // what names the number in messages: "frequency", "level".
    double Read(std::string_view cell, std::size_t line, std::string_view what);

  private:
    std::filesystem::path source_;
    bool decimalComma_;
    char mark_ = 0;  // '.' or ',' once a number has decided
    std::size_t markLine_ = 0;
};

// The lines of values of one trace after another: a frequency and a level, cells separated by
// separator (' ' for blanks), empty cells after them allowed. Frequencies are above 0 Hz, finite
// and rise strictly within a trace; levels are finite and kept as written.
class TraceValues {
  public:
    // lineBound: the most lines the file can hold (LineBound), which caps every reservation.
    TraceValues(const std::filesystem::path& source, char separator, std::size_t lineBound);

    // Starts a trace whose frequencies are in hertzPerUnit, with room for expected values (at
    // most what the lines after line can hold).
    void Begin(double hertzPerUnit, std::size_t expected, std::size_t line);
    void Add(std::string_view line, std::size_t number);
    // The same for a line already split at the separator.
    void Add(const LineCells& cells, std::string_view line, std::size_t number);
    std::size_t Count() const { return readings_.size(); }
    // The trace's readings; the next trace starts empty.
    std::vector<Reading> Take();

  private:
    [[noreturn]] void Refuse(std::size_t line, const std::string& message) const;

    std::filesystem::path source_;
    char separator_;
    std::size_t lineBound_;
    FileNumbers numbers_;
    double hertzPerUnit_ = 1.0;
    std::vector<Reading> readings_;
};

// The most lines text can hold: one more than its line ends.
std::size_t LineBound(std::string_view text);

// Whether cell is one number as FileNumbers reads it, with a decimal comma where the file may
// write one.
bool IsNumberCell(std::string_view cell, bool decimalComma);

// The level unit of a trace: the one the file names (written, on line; "" where it names none),
// else the one given. Raises EmcInputError for an unknown unit and for a given unit that differs
// from the named one, naming both.
std::optional<LevelUnit> TraceLevelUnit(std::string_view written, std::size_t line,
                                        std::optional<LevelUnit> given,
                                        const std::filesystem::path& source);

// The trace of readings whose levels are in unit: levels turned into dBµV, the detector given
// to every reading that has none of its own. Raises EmcInputError naming source and the line of
// a level no receiver reads (outside ±200 dBµV: ReadingLevelRefusal).
Trace MakeTrace(std::string name, std::vector<Reading> readings, LevelUnit unit,
                std::optional<Detector> detector, const std::filesystem::path& source);

// The file's name without its folder, as a trace is named.
std::string TraceFileName(const std::filesystem::path& source);

}  // namespace zantrix
