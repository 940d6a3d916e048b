// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/whole_count.h"

#include <cmath>

namespace zantrix {

CountReading ReadCount(double number, std::size_t most) {
    if (!std::isfinite(number) || number != std::trunc(number)) {
        return {std::nullopt, "not a whole number"};
    }
    // Compared as doubles before the conversion, which is undefined beyond the type's range.
    if (number < 0.0 || number > static_cast<double>(most)) {
        return {std::nullopt, "outside 0 to " + std::to_string(most)};
    }
    return {static_cast<std::size_t>(number), {}};
}

}  // namespace zantrix
