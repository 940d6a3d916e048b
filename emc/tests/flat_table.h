// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "emc/transducer.h"

namespace zantrix::testing {

// An element whose table holds `value` over the whole of `lowest` to `highest` (Hz), named
// "<kind> flat.csv", so that a chain's correction can be worked by hand.
inline Transducer Flat(TransducerKind kind, double value, double lowest = 30e6,
                       double highest = 6e9) {
    const TablePoint points[] = {{lowest, value}, {highest, value}};
    return Transducer(kind, std::string(KindInfo(kind).name) + " flat.csv",
                      TransducerTable(points, Interpolation::Linear));
}

}  // namespace zantrix::testing
