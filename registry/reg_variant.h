// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zantrix {

// The "any value" the registry routines take and give: empty, a 16- or 32-bit integer, a double,
// a boolean, a text (UTF-8) or a byte array. A registry read gives a text, a 32-bit integer or a
// byte array.
using RegVariant = std::variant<std::monostate, std::int16_t, std::int32_t, double, bool,
                                std::string, std::vector<std::uint8_t>>;

// A value as text, as a text write stores it and the error descriptions show it: empty for
// empty, decimal numbers, "True"/"False", and a byte array's bytes read as UTF-16 code units.
std::string VariantText(const RegVariant& value);

}  // namespace zantrix
