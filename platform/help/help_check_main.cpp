// SPDX-License-Identifier: GPL-3.0-or-later
// Checks a freshly built help file: context 1, which the program opens, must lead to a readable
// topic, and every entry of the contents and the index must name a topic the file holds. The help
// compiler drops entries it does not understand without a word, so the build relies on this.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/help/chm_archive.h"

namespace {

int CheckEntries(const zantrix::ChmArchive& archive,
                 const std::vector<zantrix::SitemapEntry>& entries, const char* table) {
    int faults = 0;
    for (const zantrix::SitemapEntry& entry : entries) {
        if (!entry.local.empty() && !archive.Contains(zantrix::ArchivePath(entry.local))) {
            std::fprintf(stderr, "%s entry \"%s\" names \"%s\", which the file does not hold\n",
                         table, entry.name.c_str(), entry.local.c_str());
            ++faults;
        }
        faults += CheckEntries(archive, entry.children, table);
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zantrix_help_check <file.chm>\n");
        return 2;
    }
    const auto archive = zantrix::ChmArchive::Open(argv[1]);
    if (!archive) {
        std::fprintf(stderr, "%s: not a readable help file\n", argv[1]);
        return 1;
    }
    const auto topic = archive->TopicForContext(1);
    if (!topic) {
        std::fprintf(stderr, "%s: context 1 does not resolve to a topic of the file\n", argv[1]);
        return 1;
    }
    const auto html = archive->Read(*topic);
    if (!html || html->empty()) {
        std::fprintf(stderr, "%s: the topic of context 1, %s, cannot be read\n", argv[1],
                     topic->c_str());
        return 1;
    }
    const auto contents = archive->Contents();
    if (contents.empty()) {
        std::fprintf(stderr, "%s: no table of contents\n", argv[1]);
        return 1;
    }
    if (CheckEntries(*archive, contents, "contents") +
            CheckEntries(*archive, archive->Index(), "index") >
        0) {
        return 1;
    }
    std::printf("%s: context 1 opens %s\n", argv[1], topic->c_str());
    return 0;
}
