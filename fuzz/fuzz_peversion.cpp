// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, read as a PE image and as version data, must give an answer or nothing: no crash,
// no read outside the input, no endless walk. Whatever version data is found must answer every
// query the version reader makes. Read from a file, the same bytes give the same answer as read
// from memory; the file is a memory file, so no disk is involved.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
    const auto block = zantrix::ReadVersionResource(input);
    if (block) {
        if (block->size() > size) {
            std::abort();
        }
        Query(*block);
    }
    static const int fd = memfd_create("fuzz_peversion", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    if (zantrix::ReadVersionResource(
            std::filesystem::path("/proc/self/fd/" + std::to_string(fd))) != block) {
        std::abort();
    }
    Query(input);
    return 0;
}
