// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/duty_cycle.h"

#include <string>

#include "core/exposure_assessment.h"
#include "numeric/number_format.h"

namespace zantrix {

namespace {

constexpr UnitRule kPercent[] = {
    {.name = "%",
     .shownFromBase = SameAsBase,
     .baseFromShown = SameAsBase,
     .pattern = kPattern3Decimals},
};

constexpr TypedField kDutyCycle{.name = "duty cycle", .units = kPercent, .prefixes = false};

}  // namespace

const TypedField& DutyCycleField() {
    return kDutyCycle;
}

TypedValue ReadDutyCycle(std::string_view text, const TypedReading& reading) {
    TypedValue value = ReadTypedValue(kDutyCycle, text, &kPercent[0], reading);
    if (value.base && !ValidDutyPercent(*value.base)) {
        value.base.reset();
        value.refusal = kDutyRangeMessage;
    }
    // A box's message names the text and what would be taken, whatever was wrong with it; the
    // window's general message would offer prefixes, which a percent does not take. A separator
    // that is not the locale's decimal one is named first.
    if (value.Refused() && reading.syntax == TypedSyntax::Window) {
        const bool separator = value.refusal == DecimalSeparatorMessage(text, reading.locale);
        value.refusal =
            "\"" + std::string(text) + "\" is not a duty cycle: " +
            (separator ? DecimalSeparatorReason(reading.locale) + "; " : std::string()) +
            std::string(kDutyRangeMessage) + ".";
    }
    return value;
}

}  // namespace zantrix
