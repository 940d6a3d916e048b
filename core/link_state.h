// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/quantities.h"

namespace zantrix {

// The main window's record of the link: the three constants and the nine quantities in base
// units (Hz, linear gains, m, W, W, V/m, A/m, W/m²). Before the defaults are applied every field
// reads as 0.
struct LinkState {
    double pi = 0.0;
    double c0 = 0.0;  // m/s, an exact integer value
    double Z0 = 0.0;  // Ω
    std::array<double, kQuantityCount> values{};

    double& operator[](Key key) { return values[Index(key)]; }
    double operator[](Key key) const { return values[Index(key)]; }
};

// π = 4·arctan(1); c0 = 299 792 458 m/s (not the 3·10^8 of the formulas picture);
// Z0 = 120·π Ω (neither the rounded 377 Ω nor the measured impedance of free space).
void SetConstants(LinkState& state);

// The five inputs of the built-in parameter set; the derived values stay as they are until the
// next commit computes them.
void ApplyDefaultInputs(LinkState& state);

}  // namespace zantrix
