// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes must read as a document, and reading them in two pieces cut anywhere, through a copy
// of the reader taken at the cut, must give the same document as reading them at once.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/rtf/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    const std::vector<zantrix::RtfParagraph> whole = zantrix::ReadRtf(rtf);

    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    zantrix::RtfReader first;
    first.Feed(rtf.substr(0, cut));
    std::vector<zantrix::RtfParagraph> pieces = first.TakeParagraphs();
    zantrix::RtfReader second = first;
    second.Feed(rtf.substr(cut));
    second.Finish();
    for (zantrix::RtfParagraph& p : second.TakeParagraphs()) {
        pieces.push_back(std::move(p));
    }
    pieces.push_back(second.OpenParagraph());
    if (pieces != whole) {
        std::abort();
    }
    return 0;
}
