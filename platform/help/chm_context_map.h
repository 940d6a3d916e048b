// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// The context map of a compiled help file. "/#IVB" holds a 32-bit byte count followed by pairs of
// 32-bit little-endian numbers: a context number and the offset of its topic text in "/#STRINGS",
// which holds NUL-terminated texts. Every count and offset is checked against the buffers: a
// damaged map gives nothing, never a read outside them.
//
// Returns the stored topic text of the first pair for `context` (a text without its NUL ends at the
// end of the buffer), or nothing when there is no such pair, its offset lies outside "/#STRINGS"
// or its text is empty.
std::optional<std::string> FindContextTopic(std::span<const std::uint8_t> ivb,
                                            std::span<const std::uint8_t> strings,
                                            std::uint32_t context);

// Stored topic texts longer than this are not paths of the archive and give no candidates.
inline constexpr std::size_t kMaxTopicTextLength = 1024;

// The archive paths to try for a stored topic text, best first. Compilers store the topic as they
// were given it: relative or absolute, with "\" or "/", sometimes behind a "#". The part after
// the last "#" is tried first, then the part before the first "#" (a plain path with an anchor).
// For each part every leading folder is dropped in turn: "/home/u/help/topics/a.htm" gives
// "/home/u/help/topics/a.htm", "/u/help/topics/a.htm", ..., "/a.htm". Archive paths start with "/".
std::vector<std::string> TopicPathCandidates(std::string_view stored);

// The first candidate of `stored` that `exists` accepts.
std::optional<std::string> ResolveTopicPath(std::string_view stored,
                                            const std::function<bool(const std::string&)>& exists);

}  // namespace zantrix
