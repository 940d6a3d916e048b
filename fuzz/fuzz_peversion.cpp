// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, read as a PE image and as version data, must give an answer or nothing: no crash,
// no read outside the input, no endless walk. Whatever version data is found must answer every
// query the version reader makes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/peversion/pe_resources.h"
#include "platform/peversion/version_block.h"

namespace {

void Query(std::span<const std::uint8_t> block) {
    zantrix::QueryFixedFileInfo(block);
    const auto translations = zantrix::QueryTranslations(block);
    if (translations && translations->empty()) {
        std::abort();  // a translation table is reported only with at least one pair
    }
    for (const char* path : {"\\StringFileInfo\\040904E4\\CompanyName", "\\StringFileInfo",
                             "\\\\VarFileInfo\\\\", "\\A\\B\\C\\D\\E"}) {
        zantrix::QueryVersionText(block, path);
    }
    if (translations) {
        char key[9];
        std::snprintf(key, sizeof key, "%04X%04X", translations->front().language,
                      translations->front().codePage);
        zantrix::QueryVersionText(block, std::string("\\StringFileInfo\\") + key + "\\Label");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (const auto block = zantrix::ReadVersionResource(input)) {
        if (block->size() > size) {
            std::abort();
        }
        Query(*block);
    }
    Query(input);
    return 0;
}
