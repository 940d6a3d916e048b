// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// One entry of a help file's table of contents (.hhc) or keyword index (.hhk): the "Name" and
// "Local" parameters of an <OBJECT type="text/sitemap">, with the entries of the <UL> that follows
// it as its children.
struct SitemapEntry {
    std::string name;
    std::string local;
    std::vector<SitemapEntry> children;
};

// Lists nested deeper than this are added to the deepest allowed level.
inline constexpr int kMaxSitemapDepth = 32;

// Reads the entries of a sitemap file. The reader is forgiving, as help viewers are: unknown tags
// and text are skipped, unclosed lists end with the file, and character references in attribute
// values are decoded to UTF-8 (others are kept as written).
std::vector<SitemapEntry> ParseSitemap(std::string_view html);

}  // namespace zantrix
