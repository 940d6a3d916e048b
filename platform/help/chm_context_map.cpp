// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_context_map.h"

#include <algorithm>

namespace zantrix {

namespace {

// Reads the little-endian 32-bit number at bytes[at] to bytes[at + 3], low byte first. Nothing
// here checks bounds, so the caller must know that four bytes remain; FindContextTopic ensures
// this by reading only whole pairs inside the stream.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The components of a path with "\" or "/" separators, without empty and "." components.
std::vector<std::string_view> PathComponents(std::string_view path) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    // The `<=` lets the text after the last separator count as a component. For "a\b/", it takes
    // "a", then "b", then an empty part at the end, which is dropped, and then start becomes 5 and
    // the loop ends. ".." components are kept as they are.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") {
            components.push_back(part);
        }
        start = end + 1;
    }
    return components;
}

// Adds each suffix of the path's components as a "/"-joined path, longest first: "topics\a.htm"
// gives "/topics/a.htm" and then "/a.htm". A candidate already in the list is not added again,
// even when an earlier call added it. A path with no components adds nothing.
void AddCandidates(std::string_view path, std::vector<std::string>& candidates) {
    const std::vector<std::string_view> components = PathComponents(path);
    for (std::size_t first = 0; first < components.size(); ++first) {
        std::string candidate;
        for (std::size_t i = first; i < components.size(); ++i) {
            candidate += '/';
            candidate += components[i];
        }
        if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end()) {
            candidates.push_back(std::move(candidate));
        }
    }
}

}  // namespace

std::optional<std::string> FindContextTopic(std::span<const std::uint8_t> ivb,
                                            std::span<const std::uint8_t> strings,
                                            std::uint32_t context) {
    if (ivb.size() < 4) {
        return std::nullopt;
    }
    // The byte count covers the pairs; a count beyond the stream is cut to what is there.
    const std::size_t declared = ReadU32(ivb, 0);
    // The size is at least 4 here, so the subtraction cannot wrap. For a declared count of 100 in
    // a 52-byte stream, available is 48, which gives 6 pairs. A partial pair at the end is
    // ignored.
    const std::size_t available = std::min(declared, ivb.size() - 4);
    const std::size_t pairs = available / 8;
    for (std::size_t i = 0; i < pairs; ++i) {
        // Because at + 8 <= 4 + available <= ivb.size(), both reads of the pair stay inside the
        // stream.
        const std::size_t at = 4 + i * 8;
        if (ReadU32(ivb, at) != context) {
            continue;
        }
        const std::size_t offset = ReadU32(ivb, at + 4);
        // The first pair for the context decides the result: a bad offset gives nothing, and later
        // pairs for the same number are not tried.
        if (offset >= strings.size()) {
            return std::nullopt;
        }
        const auto begin = strings.begin() + static_cast<std::ptrdiff_t>(offset);
        const auto end = std::find(begin, strings.end(), std::uint8_t{0});
        std::string text(begin, end);
        if (text.empty()) {
            return std::nullopt;
        }
        return text;
    }
    return std::nullopt;
}

std::vector<std::string> TopicPathCandidates(std::string_view stored) {
    std::vector<std::string> candidates;
    if (stored.size() > kMaxTopicTextLength) {
        return candidates;
    }
    // rfind takes the part after the last "#" and find takes the part before the first "#". For
    // "topics\a.htm#intro", the candidates are "/intro", "/topics/a.htm" and "/a.htm", in that
    // order.
    if (const std::size_t hash = stored.rfind('#'); hash != std::string_view::npos) {
        AddCandidates(stored.substr(hash + 1), candidates);
        AddCandidates(stored.substr(0, stored.find('#')), candidates);
    } else {
        AddCandidates(stored, candidates);
    }
    return candidates;
}

std::optional<std::string> ResolveTopicPath(std::string_view stored,
                                            const std::function<bool(const std::string&)>& exists) {
    // `exists` is called once per candidate, in order, until one is accepted.
    for (std::string& candidate : TopicPathCandidates(stored)) {
        if (exists(candidate)) {
            return std::move(candidate);
        }
    }
    return std::nullopt;
}

}  // namespace zantrix
