// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/typed_value.h"

namespace zantrix {

// The duty cycle of a transmitter as it is typed, in the RF exposure window and on the command
// line alike: a percent, optionally followed by "%" ("50", "50 %"), without a prefix letter.
const TypedField& DutyCycleField();

// Reads a duty cycle; its base value is the percent. Besides the refusals of every typed value, a
// percent that is not above 0 and at most 100 is refused with kDutyRangeMessage. In a window's box
// every refusal names the text and the range: "\"150\" is not a duty cycle: the duty cycle must
// be above 0 % and at most 100 %."
TypedValue ReadDutyCycle(std::string_view text, const TypedReading& reading);

}  // namespace zantrix
