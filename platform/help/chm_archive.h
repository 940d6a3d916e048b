#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/help/chm_sitemap.h"
#include "platform/help/chm_system.h"

struct chmFile;

namespace zantrix {

// Objects larger than this are not read: no topic, picture or table of a help file comes near it,
// and a damaged directory entry must not make the viewer allocate gigabytes.
inline constexpr std::uint64_t kMaxChmObjectBytes = 32u << 20;

// A compiled help file (.chm), open for reading through chmlib. Paths inside the archive start
// with "/" and are compared without regard to letter case, as the format does.
class ChmArchive {
  public:
    // Nothing when the file is missing, is not a regular file or is not a readable archive.
    static std::unique_ptr<ChmArchive> Open(const std::filesystem::path& file);

    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    const std::filesystem::path& file() const { return file_; }

    bool Contains(const std::string& path) const;

    // The whole object, or nothing when it is missing, too large or cannot be read in full.
    std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const;

    // The path of the topic that context number `context` opens, as it is found in the archive.
    std::optional<std::string> TopicForContext(std::uint32_t context) const;

    ChmSystemInfo SystemInfo() const;

    // The table of contents and the keyword index: the files named in "/#SYSTEM", or else the
    // first .hhc or .hhk file at the top of the archive. Empty when there is none.
    std::vector<SitemapEntry> Contents() const;
    std::vector<SitemapEntry> Index() const;

  private:
    ChmArchive(chmFile* handle, std::filesystem::path file);
    std::vector<SitemapEntry> Sitemap(const std::string& named, const char* extension) const;

    chmFile* handle_;
    std::filesystem::path file_;
};

// "/" in front of a sitemap or #SYSTEM path ("topics\a.htm" -> "/topics/a.htm"), with any anchor
// ("#part") left off.
std::string ArchivePath(const std::string& local);

}  // namespace zantrix
