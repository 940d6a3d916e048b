// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fuzz targets of the tool windows' kept choices take their input as "name=value" lines, as a
// preferences file holds them, and read them back through a ChoiceLookup.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/shared/choice_lookup.h"

namespace zantrix::fuzzing {

using Stored = std::map<std::string, std::string>;

// Every line with a "=" in it, the last of a name winning.
inline Stored StoredLines(std::string_view bytes) {
    Stored stored;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        const auto equals = line.find('=');
        if (equals != std::string_view::npos) {
            stored[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
        }
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return stored;
}

inline ChoiceLookup LookupIn(const Stored& stored) {
    return [&stored](const std::string& name) -> std::optional<std::string> {
        const auto it = stored.find(name);
        if (it == stored.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

}  // namespace zantrix::fuzzing
