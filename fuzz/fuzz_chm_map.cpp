// SPDX-License-Identifier: GPL-3.0-or-later
// The context map of a help file: any /#IVB and /#STRINGS streams give a topic text or nothing,
// and the archive paths tried for it are well formed. The first two bytes split the input into
// the two streams.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/help/chm_context_map.h"

namespace {

void CheckCandidate(const std::string& path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/' ||
        path.find('\\') != std::string::npos || path.find("//") != std::string::npos) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::span<const std::uint8_t> input(data + 2, size - 2);
    const std::size_t split = (data[0] | data[1] << 8) % (input.size() + 1);
    const auto ivb = input.first(split);
    const auto strings = input.subspan(split);

    for (std::uint32_t context : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        const auto topic = zantrix::FindContextTopic(ivb, strings, context);
        if (!topic) {
            continue;
        }
        if (topic->empty() || topic->find('\0') != std::string::npos) {
            std::abort();
        }
        for (const std::string& candidate : zantrix::TopicPathCandidates(*topic)) {
            CheckCandidate(candidate);
        }
        const auto resolved = zantrix::ResolveTopicPath(
            *topic, [](const std::string& path) { return path == "/topics/overview.htm"; });
        if (resolved && *resolved != "/topics/overview.htm") {
            std::abort();
        }
    }
    return 0;
}
