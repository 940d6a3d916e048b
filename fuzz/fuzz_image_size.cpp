// SPDX-License-Identifier: GPL-3.0-or-later
// The kept size of exported charts is read from the user's preferences file, which anything may
// have written. The input is taken as "name=value" lines; whatever they hold, the size read back
// lies within its bounds, and it writes out as entries that read back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/stored_choices.h"
#include "tools/shared/image_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const fuzzing::Stored stored =
        fuzzing::StoredLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const ImageSize read = ReadImageSize(fuzzing::LookupIn(stored));
    for (const int side : {read.width, read.height}) {
        if (side < kLeastImageSide || side > kMostImageSide) {
            std::abort();
        }
    }
    fuzzing::Stored written;
    for (const auto& [name, value] : ImageSizeEntries(read)) {
        written[name] = value;
    }
    if (!(ReadImageSize(fuzzing::LookupIn(written)) == read)) {
        std::abort();
    }
    return 0;
}
