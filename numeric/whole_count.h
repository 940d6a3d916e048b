// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zantrix {

// A count typed as a number (the immunity plan's positions and log points, a sweep's points): the
// whole number from 0 to `most`, or why it is refused ("not a whole number", "outside 0 to
// 2147483647"). A number written with an exponent counts where its value is whole: 1e2 is 100,
// 1.5 and 2.5e0 are refused. Whoever reads the count refuses one too small for its use.
struct CountReading {
    std::optional<std::size_t> count;
    std::string refusal;
};
CountReading ReadCount(double number, std::size_t most);

}  // namespace zantrix
