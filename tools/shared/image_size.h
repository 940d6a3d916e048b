// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/shared/choice_lookup.h"

namespace zantrix {

// The size in pixels at which the tool windows export a chart, whatever the size of the window:
// a PNG has it, an SVG has it as its view box, a PDF as its page at 96 pixels to the inch.
struct ImageSize {
    int width = 1600;
    int height = 900;

    bool operator==(const ImageSize&) const = default;
};

// Each side lies within these, so that a chart still has room for its axes and an image still
// fits in memory (5000 × 5000 ARGB pixels are 100 MB).
inline constexpr int kLeastImageSide = 200;
inline constexpr int kMostImageSide = 5000;

// The size of the last chart exported ("Export/imageWidth", "Export/imageHeight"), kept for all
// tool windows alike. A side that is not a whole number within the bounds leaves the size at its
// default.
ImageSize ReadImageSize(const ChoiceLookup& lookup);
// The names and texts that ReadImageSize reads back as `size`.
std::vector<std::pair<std::string, std::string>> ImageSizeEntries(const ImageSize& size);

}  // namespace zantrix
