// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zantrix {

// A frequency as people write it in a message: "100 kHz", "1.34 MHz", "300 GHz", in Hz below
// 1 kHz and in GHz from 1 GHz on, with up to twelve significant digits so that a frequency just
// beyond a range edge does not read as the edge itself. Not for the fields and reports, which
// keep their own number layout.
std::string FrequencyText(double hertz);

}  // namespace zantrix
