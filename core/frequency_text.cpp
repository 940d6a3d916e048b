// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/frequency_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace zantrix {

// Scales by the magnitude, so a negative frequency gets the same unit as its positive value. For
// example, 1340000 Hz passes the 1e6 test, becomes 1.34 and reads "1.34 MHz". Below 1 kHz, the
// value keeps its hertz.
std::string FrequencyText(double hertz) {
    double value = hertz;
    std::string_view unit = "Hz";
    const double magnitude = std::abs(hertz);
    if (magnitude >= 1e9) {
        value = hertz / 1e9;
        unit = "GHz";
    } else if (magnitude >= 1e6) {
        value = hertz / 1e6;
        unit = "MHz";
    } else if (magnitude >= 1e3) {
        value = hertz / 1e3;
        unit = "kHz";
    }
    // Forty characters hold any general-format text of twelve significant digits, including its
    // sign and exponent.
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
    return std::string(buffer, result.ptr) + " " + std::string(unit);
}

}  // namespace zantrix
