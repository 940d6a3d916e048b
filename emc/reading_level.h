// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/typed_value.h"

namespace zantrix {

// A receiver reading's level as it is typed, on the command line ("52.5dBuV", "-62 dBm") and in
// the emissions window alike: a number in dBµV or, with its unit, in dBm; no prefix letter. Its
// base unit is dBµV, so a level below 0 dBµV is a level like any other.
const TypedField& ReadingLevelField();
// The field's units: dBuV first, then dBm.
const UnitRule& ReadingLevelUnit(std::string_view name);

// The levels a receiver reading may have: ±200 dBµV (+200 dBµV is 10 kV across 50 Ω, −200 dBµV
// far below any receiver's noise). Beyond, a level is a mistyped number, and its field would
// overflow.
inline constexpr double kReadingLevelLimit_dBuV = 200.0;

// Why a level (dBµV) is no reading's ("the level is -200 dBuV to 200 dBuV, not 100000 dBuV"), or
// empty where it may be one.
std::string ReadingLevelRefusal(double level_dBuV);

// Reads a level; its base value is in dBµV, a level in dBm turned into dBµV across the
// receiver's 50 Ω as readings files are (DbmToDbuv). `selected` is the unit of a number typed
// without one. Besides the refusals of every typed value, an empty text is refused: a reading
// without a level is none, and so is a level outside ±200 dBµV (ReadingLevelRefusal).
TypedValue ReadReadingLevel(std::string_view text, const UnitRule& selected,
                            const TypedReading& reading);

}  // namespace zantrix
