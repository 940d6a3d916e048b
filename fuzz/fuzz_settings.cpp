// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader must take any bytes at all: every value it returns is a finite number,
// every position a whole one, and what it read writes out as a file that reads back the same.
// The first bytes, taken as a double, also check that every finite number the writer produces
// reads back to the same text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "settings/settings_file.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SettingsRead read = ParseSettings(bytes);

    SettingsSnapshot snapshot;
    for (std::size_t i = 0; i < kSettingsInputCount; ++i) {
        if (read.inputs[i]) {
            Require(std::isfinite(*read.inputs[i]));
            snapshot.inputs[i] = *read.inputs[i];
        }
    }
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        if (read.positions[i]) {
            const double p = *read.positions[i];
            Require(std::isfinite(p) && p == std::floor(p));
            snapshot.positions[i] = std::abs(p) < 1e9 ? static_cast<int>(p) : -1;
        }
    }
    const std::string text = SettingsFileText(snapshot);
    const SettingsRead again = ParseSettings(text);
    for (std::size_t i = 0; i < kSettingsInputCount; ++i) {
        Require(again.inputs[i].has_value());
        Require(FormatSettingsNumber(*again.inputs[i]) == FormatSettingsNumber(snapshot.inputs[i]));
    }
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        Require(again.positions[i] == static_cast<double>(snapshot.positions[i]));
    }

    ParseSettingsNumber(bytes);
    if (size >= sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        const std::string number = FormatSettingsNumber(value);
        if (std::isfinite(value)) {
            const std::optional<double> back = ParseSettingsNumber(number);
            Require(back.has_value() && FormatSettingsNumber(*back) == number);
        }
    }
    return 0;
}
