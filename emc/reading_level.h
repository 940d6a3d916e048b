// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/typed_value.h"

namespace zantrix {

// A receiver reading's level as it is typed, on the command line ("52.5dBuV", "-62 dBm") and in
// the emissions window alike: a number in dBµV or, with its unit, in dBm; no prefix letter. Its
// base unit is dBµV, so a level below 0 dBµV is a level like any other.
const TypedField& ReadingLevelField();
// The field's units: dBuV first, then dBm.
const UnitRule& ReadingLevelUnit(std::string_view name);

// Reads a level; its base value is in dBµV, a level in dBm turned into dBµV across the
// receiver's 50 Ω as readings files are (DbmToDbuv). `selected` is the unit of a number typed
// without one. Besides the refusals of every typed value, an empty text is refused: a reading
// without a level is none.
TypedValue ReadReadingLevel(std::string_view text, const UnitRule& selected,
                            const TypedReading& reading);

}  // namespace zantrix
