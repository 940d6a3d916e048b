// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace zantrix {

// A frequency unit that the table and Touchstone files name: Hz, kHz, MHz or GHz.
struct FrequencyUnit {
    std::string_view name;  // as written here: "MHz"
    double hertz;
};

// The unit that name spells in any letter case ("MHZ", "ghz"), or none. No file of these kinds
// means millihertz.
const FrequencyUnit* FindFrequencyUnit(std::string_view name);

}  // namespace zantrix
