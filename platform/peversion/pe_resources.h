// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace zantrix {

// The version resource (RT_VERSION, name 1) of a PE32 or PE32+ image, the bytes that Windows
// returns as a file's version data: the VS_VERSIONINFO block, cut to the length its root node
// gives. Of several languages the neutral one is taken, then US English, then the first listed.
// Every offset and size read from the image is checked against the image; a file that is not a
// PE image, has no version resource, or is damaged anywhere on the way gives nothing.
std::optional<std::vector<std::uint8_t>> ReadVersionResource(std::span<const std::uint8_t> image);

// The same for a file on the host; it is read piece by piece, never loaded whole.
std::optional<std::vector<std::uint8_t>> ReadVersionResource(const std::filesystem::path& file);

}  // namespace zantrix
