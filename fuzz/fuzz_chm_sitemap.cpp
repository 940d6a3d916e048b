// SPDX-License-Identifier: GPL-3.0-or-later
// The tables a help file names: any bytes read as a table of contents, an index or the /#SYSTEM
// stream give entries no deeper than the limit, never a crash.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "platform/help/chm_sitemap.h"
#include "platform/help/chm_system.h"

namespace {

int Depth(const std::vector<zantrix::SitemapEntry>& entries) {
    int deepest = 0;
    for (const zantrix::SitemapEntry& entry : entries) {
        const int depth = Depth(entry.children);
        deepest = depth > deepest ? depth : deepest;
    }
    return entries.empty() ? 0 : deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto entries =
        zantrix::ParseSitemap(std::string_view(reinterpret_cast<const char*>(data), size));
    if (Depth(entries) > zantrix::kMaxSitemapDepth) {
        std::abort();
    }
    zantrix::ReadSystemInfo(std::span<const std::uint8_t>(data, size));
    return 0;
}
