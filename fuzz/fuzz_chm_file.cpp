// SPDX-License-Identifier: GPL-3.0-or-later
// A whole help file as the viewer opens it: chmlib's reading of the archive, then the context map,
// the tables and the topic. The bytes go through a memory file, since chmlib opens files by name.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/help/chm_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("fuzz_chm_file", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    const auto archive = zantrix::ChmArchive::Open("/proc/self/fd/" + std::to_string(fd));
    if (!archive) {
        return 0;
    }
    if (const auto topic = archive->TopicForContext(1)) {
        if (!archive->Contains(*topic)) {
            std::abort();
        }
        archive->Read(*topic);
    }
    archive->Contents();
    archive->Index();
    return 0;
}
