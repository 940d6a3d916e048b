// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace zantrix {

// The units receivers and analysers write their levels in. Readings are kept in dBµV: a level
// in dBm is turned into dBµV across the receiver's 50 Ω input (DbmToDbuv of
// measurement_chain.h), one in dBmV by +60 dB (1 mV is 1000 µV).
enum class LevelUnit { dBuV, dBm, dBmV };

// "dBuV", "dBm" or "dBmV" in any letter case; dBµV also with its µ as U+00B5 MICRO SIGN or
// U+03BC GREEK SMALL LETTER MU in UTF-8, or as the byte 0xB5, the micro sign of the Latin-1
// (Windows-1252) text that instruments write. None for any other text.
std::optional<LevelUnit> LevelUnitFromText(std::string_view text);

// The unit as the command line takes it: "dBuV", "dBm", "dBmV".
std::string_view LevelUnitName(LevelUnit unit);

// A level in unit as dBµV.
double LevelInDbuv(double level, LevelUnit unit);

}  // namespace zantrix
