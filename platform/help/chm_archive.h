// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/help/chm_objects.h"
#include "platform/help/chm_sitemap.h"
#include "platform/help/chm_system.h"

namespace zantrix {

// A compiled help file (.chm), read in one go. chmlib reads the archive in a child process,
// because it trusts the sizes and offsets in the file: a damaged file can make it divide by zero
// or read out of bounds, and that must end the child, not the program. The child hands every file
// of the archive over through a pipe (see ParseObjectRecords), and the help file is closed again
// before Open returns. Paths inside the archive start with "/" and are compared without regard to
// letter case, as the format does.
class ChmArchive {
  public:
    // Nothing when the file is missing, is not a regular file or is not a readable archive, or
    // when its reader fails, crashes or takes longer than kReadTimeoutMilliseconds.
    static std::unique_ptr<ChmArchive> Open(const std::filesystem::path& file);

    // Reading a help file takes milliseconds; a damaged one can send chmlib round a loop of its
    // directory for ever.
    static constexpr int kReadTimeoutMilliseconds = 3000;

    const std::filesystem::path& File() const { return file_; }

    bool Contains(const std::string& path) const;

    // The whole object, or nothing when the archive does not hold it.
    std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const;

    // The path of the topic that context number `context` opens, as it is found in the archive.
    std::optional<std::string> TopicForContext(std::uint32_t context) const;

    ChmSystemInfo SystemInfo() const;

    // The table of contents and the keyword index: the files named in "/#SYSTEM", or else the
    // first .hhc or .hhk file at the top of the archive. Empty when there is none.
    std::vector<SitemapEntry> Contents() const;
    std::vector<SitemapEntry> Index() const;

  private:
    ChmArchive(ChmObjects objects, std::filesystem::path file);
    std::vector<SitemapEntry> Sitemap(const std::string& named, const char* extension) const;

    ChmObjects objects_;
    std::filesystem::path file_;
};

// "/" in front of a sitemap or #SYSTEM path ("topics\a.htm" -> "/topics/a.htm"), with any anchor
// ("#part") left off.
std::string ArchivePath(const std::string& local);

}  // namespace zantrix
