// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_state.h"

#include <cmath>

namespace zantrix {

void SetConstants(LinkState& state) {
    // 4·arctan(1) gives π to double precision using only the standard library.
    state.pi = 4.0 * std::atan(1.0);
    state.c0 = 299792458.0;
    state.Z0 = 120.0 * state.pi;
}

void ApplyDefaultInputs(LinkState& state) {
    for (const QuantityInfo& q : Quantities()) {
        // Only quantities with a default are written; the other values keep their contents.
        if (q.defaultValue) {
            state[q.key] = *q.defaultValue;
        }
    }
}

}  // namespace zantrix
