// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/frequency_unit.h"

#include <array>

#include "text/ascii.h"

namespace zantrix {

namespace {

// Every unit FindFrequencyUnit accepts, with its factor to hertz; names are compared ignoring
// ASCII case.
constexpr std::array kFrequencyUnits = {
    FrequencyUnit{"Hz", 1.0},
    FrequencyUnit{"kHz", 1e3},
    FrequencyUnit{"MHz", 1e6},
    FrequencyUnit{"GHz", 1e9},
};

}  // namespace

const FrequencyUnit* FindFrequencyUnit(std::string_view name) {
    for (const FrequencyUnit& unit : kFrequencyUnits) {
        if (EqualsIgnoringAsciiCase(unit.name, name)) {
            return &unit;
        }
    }
    // A returned pointer points into the static array above; a name that no entry matches gives
    // null.
    return nullptr;
}

}  // namespace zantrix
