// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emc/emission_limits.h"
#include "emc/emission_results.h"
#include "emc/level_unit.h"

namespace zantrix {

// The files an instrument's scan comes in, recognised by what they hold, never by their name:
//
// 1. The readings CSV of csv_reader.h: a header line whose first cell names the frequency unit in
//    brackets ("Frequency [MHz],Level [dBm],Detector") or is "Frequency", "Freq" or "f", then
//    rows of frequency, level and an optional detector (qp, av, pk). The level unit is the one in
//    the level column's brackets, else the one given, else dBµV as this format has always been
//    read. Rows may come in any order (a peak and an average reading may share a frequency).
// 2. An EMI receiver's ASCII export: items "name;value[;unit]", one a line (a trailing ";"
//    allowed; names in any letter case), such as Type, Version, Date, Start, Stop, Detector,
//    and "Scan 1:" blocks of the scan's settings; then "Trace 1:" with x-Unit, y-Unit, Values;N
//    and N lines "frequency;level;". Several "Trace N:" blocks are traces of their own.
// 3. A spectrum analyser's CSV: items "name,value" (more cells allowed), then a line "DATA" or
//    "Trace Data" (trailing commas allowed), then "frequency,level" lines to the end.
// 4. Bare columns of frequency in Hz and level, as small analysers write them: no header, cells
//    separated by tab, ";", "," or blanks (the first line decides: tab, else ";", else ",", else
//    blanks). They name no level unit, so they are read only with one given.
//
// Recognition looks at the first line that is neither empty nor a "#" comment. If it starts with
// a number, the file is bare columns (4). If its first cell names a unit in brackets or is a
// frequency's name, or if the next such line starts with a number (a column header over rows),
// it is the readings CSV (1). Otherwise it is a list of items, cells separated by whichever of
// ";", "," or tab comes first on it: a line "Trace N:" makes it a receiver's export (2), a line
// "DATA" or "Trace Data" an analyser's CSV (3); items before either are skipped unless they
// matter (below). A list with neither is refused naming the formats read.
//
// In 2 to 4 a file may write its numbers with a decimal comma ("12,5", "3,0E+07") where the comma
// does not separate cells: the first number with a decimal mark decides for the whole file, and a
// file that mixes them is refused. Items that matter, in a trace's block or (for all its traces)
// before it, the nearest applying: the x unit (x-Unit, X Unit, X Axis Unit(s)), which must be
// Hz, kHz, MHz or GHz (Hz without one); the level unit (y-Unit, Y Unit, Y Axis Unit(s),
// Amplitude Unit(s)); the detector (Detector, Scan Detector): MAX PEAK, PEAK, POS PEAK or
// POSITIVE PEAK is peak, QUASIPEAK, QUASI-PEAK or QP quasi-peak, AVERAGE, CISPR AVERAGE,
// C-AVERAGE, AVG or AV average; RMS (CISPR RMS, RMS AVERAGE), SAMPLE, NEG PEAK, MIN PEAK, AUTO
// PEAK and NORMAL are refused, as no emission limit is set for them, and so is an unknown name.
// A receiver's Values must count exactly the lines of values that follow. In 2 to 4 the
// frequencies of a trace rise strictly. Everywhere frequencies are above 0 Hz and finite, levels
// finite, and a trace holds at least one reading. Empty lines and "#" comments are skipped.
//
// A file that names its level unit is read in it, and a level unit given that differs is
// refused; a file that names none (1 without brackets, 2 or 3 without the item, 4 always) is read
// in the one given, and without one is refused naming --level-unit (format 1 excepted, above).
// Every refusal is an EmcInputError naming the file and the line, what is wrong and what was
// expected.

struct Trace {
    std::string name;                  // the file's name without its folder, or "name:Trace 2"
    std::optional<Detector> detector;  // the one the file names for the trace, if any
    // In file order, levels in dBµV, each with its line; a reading's detector is its own row's
    // (the readings CSV's third column), else the trace's.
    std::vector<Reading> readings;
};

// The traces of a file's text (at least one); source names the file in messages and traces.
// levelUnit is the user's word for a file that names no level unit.
std::vector<Trace> ParseTraceText(std::string_view text, const std::filesystem::path& source,
                                  std::optional<LevelUnit> levelUnit);
std::vector<Trace> ReadTraceFile(const std::filesystem::path& file,
                                 std::optional<LevelUnit> levelUnit);

// The readings CSV (1) alone, a header line not required: without a level unit in brackets, the
// levels are in levelUnit, else in dBµV. ParseReadings reads so.
Trace ParseReadingsCsv(std::string_view text, const std::filesystem::path& source,
                       std::optional<LevelUnit> levelUnit);

}  // namespace zantrix
