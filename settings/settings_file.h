// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "core/quantities.h"

namespace zantrix {

// A settings file is plain text, one value per line, each line ended by CR LF:
//   lines 1-5   Frequency, TxGain, RxGain, Distance, TxPow in base units (Hz, linear, linear, m, W)
//   lines 6-14  the selected position of each unit list, counted from 0, in quantity order
//   line 15     LastEnterKey in double quotes, only in the file written at exit
// The meaning of a value is its line number; there are no keys or sections.

inline constexpr std::size_t kSettingsInputCount = 5;  // Frequency .. TxPow
inline constexpr std::size_t kSettingsLineCount = kSettingsInputCount + kQuantityCount;

// The reader looks at no more than this many bytes of a line: longer lines are not numbers.
inline constexpr std::size_t kMaxSettingsLineLength = 256;
// ... and at no more than this many bytes of the whole file, so that a huge file, a single
// endless line or an endless device is given up on quickly. Fourteen lines of the longest length
// and their line ends fit many times over.
inline constexpr std::size_t kMaxSettingsReadBytes = 64 * 1024;

// What a settings file supplied. Every value is present only when its line could be read; a
// missing line, a line that is not a number and anything beyond the read limits leave it empty.
struct SettingsRead {
    std::array<std::optional<double>, kSettingsInputCount> inputs;
    // The unit-list positions, already rounded to whole numbers (halves to the even neighbour).
    // A position may still name no entry of its list (negative, or too large).
    std::array<std::optional<double>, kQuantityCount> positions;
};

// The current parameter set, as the writer puts it into a file.
struct SettingsSnapshot {
    std::array<double, kSettingsInputCount> inputs{};
    std::array<int, kQuantityCount> positions{};  // -1 for a list with no selection
    std::optional<std::string> lastEnterKey;      // written as line 15 when present
};

// A number in the file's invariant form: an optional minus sign, digits with a period when the
// value is not whole, at most 15 significant digits, and an exponent ("E", a sign and at least
// two digits) from 1E+15 up and below 1E-04. "1000000000", "0.5", "1.5E-07".
std::string FormatSettingsNumber(double value);

// A number in a settings line: blanks (spaces, tabs) around it, an optional sign, digits with an
// optional period (a leading period with no digit before it is accepted: ".5"), an optional
// exponent "E" or "e" with optional sign and digits. Anything else, and a value beyond the double
// range, gives no number.
std::optional<double> ParseSettingsNumber(std::string_view text);

// x rounded to the nearest whole number, halves to the even neighbour (0.5 → 0, 1.5 → 2).
double RoundHalfEven(double x);

// The bytes of a settings file: 14 lines, or 15 with the last Enter key.
std::string SettingsFileText(const SettingsSnapshot& snapshot);

// Reads lines 1 to 14 of a settings file. Line ends may be CR LF, LF or CR alone; a UTF-8
// byte-order mark before the first line is skipped. Reading stops after line 14 or at the byte
// limit, whichever comes first; it never fails.
SettingsRead ParseSettings(std::istream& in);
SettingsRead ParseSettings(std::string_view bytes);

// ParseSettings on the file at path. A path that is no regular file (missing, a folder, a pipe)
// or that cannot be opened gives an empty result.
SettingsRead ReadSettingsRecord(const std::filesystem::path& path);

}  // namespace zantrix
