// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/link_state.h"

namespace zantrix {

// Stores `value` (in the quantity's base unit) as quantity `key` and recomputes the quantities
// that depend on it under the free-space far-field relations
//   S = Ptx·Gt / (4·π·R²),  Prx = Ae·S with Ae = Gr·λ²/(4·π) and λ = c0/f,  E = Z0·H,
//   S = E²/Z0 = Z0·H².
// Editing an input (f, Gt, Gr, R, Ptx) recomputes S, Prx, E and H; editing a derived quantity
// solves backwards for Ptx with f, Gt, Gr and R held fixed.
//
// Each step stores its result at once. On an overflow, a division by zero or the square root of
// a negative number it stops and throws ArithmeticFailure: the edited value and every value
// stored before the failing step stay, nothing is rolled back. The value's sign and range are
// not checked here.
void ApplyEdit(LinkState& state, Key key, double value);

}  // namespace zantrix
