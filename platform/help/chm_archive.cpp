#include "platform/help/chm_archive.h"

#include <chm_lib.h>

#include <algorithm>
#include <system_error>

#include "platform/help/chm_context_map.h"

namespace zantrix {

namespace {

bool HasExtension(const std::string& path, const char* extension) {
    const std::string_view ext(extension);
    if (path.size() <= ext.size() || path.find('/', 1) != std::string::npos) {
        return false;
    }
    return std::equal(
        ext.begin(), ext.end(), path.end() - static_cast<std::ptrdiff_t>(ext.size()),
        [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

struct FindFile {
    const char* extension;
    std::string found;
};

int FindTopLevelFile(chmFile*, chmUnitInfo* info, void* context) {
    auto* find = static_cast<FindFile*>(context);
    const std::string path(info->path);
    if (HasExtension(path, find->extension)) {
        find->found = path;
        return CHM_ENUMERATOR_SUCCESS;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

}  // namespace

std::unique_ptr<ChmArchive> ChmArchive::Open(const std::filesystem::path& file) {
    std::error_code error;
    // A regular file only: chmlib would block on a pipe and fail late on a folder.
    if (!std::filesystem::is_regular_file(file, error)) {
        return nullptr;
    }
    chmFile* handle = chm_open(file.c_str());
    if (!handle) {
        return nullptr;
    }
    return std::unique_ptr<ChmArchive>(new ChmArchive(handle, file));
}

ChmArchive::ChmArchive(chmFile* handle, std::filesystem::path file)
    : handle_(handle), file_(std::move(file)) {}

ChmArchive::~ChmArchive() {
    chm_close(handle_);
}

bool ChmArchive::Contains(const std::string& path) const {
    if (path.empty() || path.size() > CHM_MAX_PATHLEN) {
        return false;
    }
    chmUnitInfo info{};
    return chm_resolve_object(handle_, path.c_str(), &info) == CHM_RESOLVE_SUCCESS;
}

std::optional<std::vector<std::uint8_t>> ChmArchive::Read(const std::string& path) const {
    if (path.empty() || path.size() > CHM_MAX_PATHLEN) {
        return std::nullopt;
    }
    chmUnitInfo info{};
    if (chm_resolve_object(handle_, path.c_str(), &info) != CHM_RESOLVE_SUCCESS ||
        info.length > kMaxChmObjectBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.length));
    if (bytes.empty()) {
        return bytes;
    }
    const LONGINT64 got =
        chm_retrieve_object(handle_, &info, bytes.data(), 0, static_cast<LONGINT64>(info.length));
    if (got != static_cast<LONGINT64>(info.length)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ChmArchive::TopicForContext(std::uint32_t context) const {
    const auto ivb = Read("/#IVB");
    const auto strings = Read("/#STRINGS");
    if (!ivb || !strings) {
        return std::nullopt;
    }
    const auto stored = FindContextTopic(*ivb, *strings, context);
    if (!stored) {
        return std::nullopt;
    }
    return ResolveTopicPath(*stored, [this](const std::string& path) { return Contains(path); });
}

ChmSystemInfo ChmArchive::SystemInfo() const {
    const auto system = Read("/#SYSTEM");
    return system ? ReadSystemInfo(*system) : ChmSystemInfo{};
}

std::vector<SitemapEntry> ChmArchive::Contents() const {
    return Sitemap(SystemInfo().contentsFile, ".hhc");
}

std::vector<SitemapEntry> ChmArchive::Index() const {
    return Sitemap(SystemInfo().indexFile, ".hhk");
}

std::vector<SitemapEntry> ChmArchive::Sitemap(const std::string& named,
                                              const char* extension) const {
    std::string path = named.empty() ? std::string() : ArchivePath(named);
    if (path.empty() || !Contains(path)) {
        FindFile find{extension, {}};
        chm_enumerate_dir(handle_, "/", CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
                          FindTopLevelFile, &find);
        path = find.found;
    }
    if (path.empty()) {
        return {};
    }
    const auto bytes = Read(path);
    if (!bytes) {
        return {};
    }
    return ParseSitemap(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string ArchivePath(const std::string& local) {
    std::string path = local.substr(0, local.find('#'));
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty()) {
        return path;
    }
    return path.front() == '/' ? path : "/" + path;
}

}  // namespace zantrix
