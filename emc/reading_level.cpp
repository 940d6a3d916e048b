// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/reading_level.h"

#include "emc/measurement_chain.h"
#include "emc/text_lines.h"
#include "numeric/number_format.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// Neither unit is a decibel unit in the sense of the link's quantities: the base is a level in
// dB already, which may lie below 0.
constexpr UnitRule kLevelUnits[] = {
    {.name = "dBuV",
     .shownFromBase = SameAsBase,
     .baseFromShown = SameAsBase,
     .pattern = kPattern3Decimals},
    {.name = "dBm",
     .shownFromBase = DbuvToDbm,
     .baseFromShown = DbmToDbuv,
     .pattern = kPattern3Decimals},
};

// With prefixes off, no prefix letter is taken before dBuV or dBm; "52.5 kdBuV" is not a level.
constexpr TypedField kLevel{.name = "level", .units = kLevelUnits, .prefixes = false};

}  // namespace

const TypedField& ReadingLevelField() {
    return kLevel;
}

const UnitRule& ReadingLevelUnit(std::string_view name) {
    // Any name other than the second unit's, an unknown one included, selects dBuV.
    return name == kLevelUnits[1].name ? kLevelUnits[1] : kLevelUnits[0];
}

TypedValue ReadReadingLevel(std::string_view text, const UnitRule& selected,
                            const TypedReading& reading) {
    // A text of spaces and tabs only is refused here, before ReadTypedValue. The selected unit is
    // kept so the refused value still carries one.
    if (Trim(text, " \t").empty()) {
        TypedValue none;
        none.unit = &selected;
        none.refusal = "no level: a reading needs its level in dBuV or dBm";
        return none;
    }
    TypedValue value = ReadTypedValue(kLevel, text, &selected, reading);
    // The range check runs on the base value, after a dBm level has been turned into dBµV. A level
    // that reads but lies out of range loses its base and takes this refusal instead.
    if (value.base) {
        if (std::string refusal = ReadingLevelRefusal(*value.base); !refusal.empty()) {
            value.base.reset();
            value.refusal = std::move(refusal);
        }
    }
    return value;
}

std::string ReadingLevelRefusal(double level_dBuV) {
    // Both bounds are inclusive, so ±200 dBµV pass. A NaN fails both comparisons and is refused
    // like any other out-of-range level.
    if (level_dBuV >= -kReadingLevelLimit_dBuV && level_dBuV <= kReadingLevelLimit_dBuV) {
        return {};
    }
    return "the level is " + NumberText(-kReadingLevelLimit_dBuV) + " dBuV to " +
           NumberText(kReadingLevelLimit_dBuV) + " dBuV, not " + NumberText(level_dBuV) + " dBuV";
}

}  // namespace zantrix
