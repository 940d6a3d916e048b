// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// The objects of a help file, read out of the archive in one go: archive path to bytes. The keys
// are in lower case, since paths in the archive do not depend on letter case.
using ChmObjects = std::map<std::string, std::vector<std::uint8_t>>;

// Limits of what is taken from one help file. No topic, picture or table of a help file comes near
// them; a damaged directory entry must not make the viewer allocate gigabytes.
inline constexpr std::uint64_t kMaxChmObjectBytes = 32u << 20;
inline constexpr std::uint64_t kMaxChmTotalBytes = 64u << 20;
inline constexpr std::size_t kMaxChmObjects = 100000;
inline constexpr std::size_t kMaxChmPathLength = 512;

std::string LowerCasePath(std::string_view path);

// The stream in which the archive reader hands the objects over: per object a 32-bit path length,
// the path, a 32-bit data length and the data, all little-endian, and nothing after the last one.
void AppendObjectRecord(std::vector<std::uint8_t>& stream, std::string_view path,
                        std::span<const std::uint8_t> data);

// The objects of such a stream, or nothing when it is cut, over a limit or otherwise malformed.
// Paths must start with "/"; a later object of the same path replaces an earlier one.
std::optional<ChmObjects> ParseObjectRecords(std::span<const std::uint8_t> stream);

}  // namespace zantrix
