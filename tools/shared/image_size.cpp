// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/image_size.h"

#include <charconv>
#include <optional>

namespace zantrix {

namespace {

// Reads and writes the chart export size as two text choices, checking each side strictly before
// it is used.
const std::string kWidth = "Export/imageWidth";
const std::string kHeight = "Export/imageHeight";

// A side only when the whole text is a whole number within the bounds.
std::optional<int> Side(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text->data() + text->size();
    // from_chars takes no leading spaces or plus sign, and the end check rejects trailing text, so
    // "1600 " and "800px" fail; "150" parses but falls below the bound of 200.
    const auto result = std::from_chars(text->data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || value < kLeastImageSide ||
        value > kMostImageSide) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ImageSize ReadImageSize(const ChoiceLookup& lookup) {
    const std::optional<int> width = Side(lookup(kWidth));
    const std::optional<int> height = Side(lookup(kHeight));
    // One unusable side drops both, leaving the default 1600 × 900.
    if (!width || !height) {
        return {};
    }
    return {*width, *height};
}

std::vector<std::pair<std::string, std::string>> ImageSizeEntries(const ImageSize& size) {
    return {{kWidth, std::to_string(size.width)}, {kHeight, std::to_string(size.height)}};
}

}  // namespace zantrix
