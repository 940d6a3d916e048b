// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_system.h"

#include <algorithm>

namespace zantrix {

ChmSystemInfo ReadSystemInfo(std::span<const std::uint8_t> system) {
    ChmSystemInfo info;
    // The stream starts with a four-byte version, which is skipped. A stream shorter than eight
    // bytes gives empty fields.
    std::size_t at = 4;  // after the version
    while (at + 4 <= system.size()) {
        // Code and length are both 16-bit little-endian.
        const unsigned code = system[at] | system[at + 1] << 8;
        const std::size_t length = system[at + 2] | system[at + 3] << 8;
        at += 4;
        // The loop condition keeps at <= system.size(), so this subtraction cannot wrap.
        if (length > system.size() - at) {
            break;
        }
        const auto begin = system.begin() + static_cast<std::ptrdiff_t>(at);
        const auto end = begin + static_cast<std::ptrdiff_t>(length);
        // The text runs up to the first NUL of the record, or to the end of the record if there is
        // none. A later record with the same code replaces the earlier text.
        std::string text(begin, std::find(begin, end, std::uint8_t{0}));
        switch (code) {
            case 0:
                info.contentsFile = std::move(text);
                break;
            case 1:
                info.indexFile = std::move(text);
                break;
            case 2:
                info.defaultTopic = std::move(text);
                break;
            case 3:
                info.title = std::move(text);
                break;
            default:
                break;
        }
        at += length;
    }
    return info;
}

}  // namespace zantrix
