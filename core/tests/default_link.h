// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/link_calculation.h"

namespace zantrix {

// The link as the program starts: constants, the built-in inputs, and the first commit.
inline LinkState DefaultLink() {
    LinkState state;
    SetConstants(state);
    ApplyDefaultInputs(state);
    ApplyEdit(state, Key::Frequency, state[Key::Frequency]);
    return state;
}

}  // namespace zantrix
