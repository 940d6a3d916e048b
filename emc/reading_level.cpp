// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/reading_level.h"

#include "emc/measurement_chain.h"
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

constexpr TypedField kLevel{.name = "level", .units = kLevelUnits, .prefixes = false};

}  // namespace

const TypedField& ReadingLevelField() {
    return kLevel;
}

const UnitRule& ReadingLevelUnit(std::string_view name) {
    return name == kLevelUnits[1].name ? kLevelUnits[1] : kLevelUnits[0];
}

TypedValue ReadReadingLevel(std::string_view text, const UnitRule& selected,
                            const TypedReading& reading) {
    if (Trim(text, " \t").empty()) {
        TypedValue none;
        none.unit = &selected;
        none.refusal = "no level: a reading needs its level in dBuV or dBm";
        return none;
    }
    return ReadTypedValue(kLevel, text, &selected, reading);
}

}  // namespace zantrix
