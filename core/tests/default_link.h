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

// A link of the five inputs in base units (Hz, linear gains, m, W), committed as the window does.
inline LinkState LinkWith(double f, double gt, double gr, double r, double ptx) {
    LinkState state;
    SetConstants(state);
    state[Key::Frequency] = f;
    state[Key::TxGain] = gt;
    state[Key::RxGain] = gr;
    state[Key::Distance] = r;
    state[Key::TxPow] = ptx;
    ApplyEdit(state, Key::Frequency, f);
    return state;
}

}  // namespace zantrix
