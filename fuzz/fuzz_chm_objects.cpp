// SPDX-License-Identifier: GPL-3.0-or-later
// The stream in which the archive reader hands a help file's objects over: any bytes give a
// well-formed set of objects within the limits, or nothing.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/help/chm_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto objects = zantrix::ParseObjectRecords(std::span<const std::uint8_t>(data, size));
    if (!objects) {
        return 0;
    }
    std::uint64_t total = 0;
    for (const auto& [path, bytes] : *objects) {
        if (path.empty() || path.front() != '/' || path != zantrix::LowerCasePath(path) ||
            bytes.size() > zantrix::kMaxChmObjectBytes) {
            std::abort();
        }
        total += bytes.size();
    }
    if (total > size || objects->size() > zantrix::kMaxChmObjects) {
        std::abort();
    }
    return 0;
}
