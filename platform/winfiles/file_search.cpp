// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/winfiles/file_search.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/prefix/wine_prefix.h"
#include "platform/winfiles/windows_paths.h"
#include "text/ascii.h"

namespace zantrix {

namespace fs = std::filesystem;

namespace {

// Seconds and nanoseconds are added and then cast to the system clock's tick, which truncates if
// that tick is coarser.
std::chrono::system_clock::time_point FromTimespec(std::int64_t seconds, std::uint32_t nanos) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanos)));
}

// Splits "folder\name" at its last separator; native paths separate with '/' only.
std::pair<std::string_view, std::string_view> SplitFolder(std::string_view path) {
    // A native path splits only at '/', because a backslash is an ordinary file-name character on
    // the host.
    const bool native = !path.empty() && path.front() == '/';
    const std::size_t cut = native ? path.rfind('/') : path.find_last_of("\\/");
    if (cut == std::string_view::npos) {
        // "C:name" searches the drive's root; a bare name names no folder.
        if (path.size() > 2 && path[1] == ':') {
            // "C:mv*.dll" splits into "C:" and "mv*.dll"; a text of exactly "C:" falls through to
            // the bare-name case below.
            return {path.substr(0, 2), path.substr(2)};
        }
        // The name comes back empty, so FindFiles finds nothing for a bare "mv*.dll".
        return {path, std::string_view()};
    }
    // The separator stays with the folder, so "C:\a\b.dll" gives "C:\a\" and "b.dll", and "C:\a\"
    // gives an empty name.
    return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

}  // namespace

std::vector<std::string> FindFiles(std::string_view pattern,
                                   const std::optional<fs::path>& prefix) {
    std::vector<std::string> names;
    const auto [folderText, namePattern] = SplitFolder(pattern);
    // A pattern that ends in a separator names only a folder, and folders are never returned.
    if (namePattern.empty()) {
        return names;
    }
    const std::optional<fs::path> folder = HostPathOf(folderText, prefix);
    std::error_code error;
    // Without a prefix, HostPathOf gives nothing for a drive path, so the search ends here with no
    // names.
    if (!folder || !fs::is_directory(*folder, error)) {
        return names;
    }
    // Because error codes are used, a folder that cannot be listed, or a failed step, ends the
    // loop quietly with the names found so far.
    fs::directory_iterator it(*folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code kindError;
        // A separate error code keeps one unreadable entry from ending the whole listing; the
        // entry check follows links, so a dangling link is skipped.
        if (name.empty() || name.front() == '.' || !it->is_regular_file(kindError)) {
            continue;
        }
        if (MatchesFilePattern(name, namePattern)) {
            names.push_back(std::move(name));
        }
    }
    // The order is case-folded first, with byte order only as a tie-break, so names that differ
    // only in case still get a fixed order.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (LessIgnoringAsciiCase(a, b)) {
            return true;
        }
        return !LessIgnoringAsciiCase(b, a) && a < b;
    });
    return names;
}

std::vector<std::string> FindFiles(std::string_view pattern) {
    return FindFiles(pattern, ExistingWinePrefix());
}

bool FileExists(std::string_view path, const std::optional<fs::path>& prefix) {
    // A name without wildcards is looked up directly, so that checking every file of a large
    // folder does not list the folder once per file. Anything the look-up does not settle (no
    // such spelling, or a folder or hidden file under it) goes to the full search.
    const std::string_view name = SplitFolder(path).second;
    if (!name.empty() && name.find_first_of("*?") == std::string_view::npos) {
        // The hidden-file check uses the file name from the host path, which the tests show is the
        // spelling on disk.
        if (const auto file = HostPathOf(path, prefix)) {
            const std::string found = file->filename().string();
            std::error_code error;
            if (!found.empty() && found.front() != '.' && fs::is_regular_file(*file, error)) {
                return true;
            }
        }
    }
    // Wildcard names, and any name the direct look-up did not confirm, go through the listing, so
    // the answer always agrees with FindFiles.
    return !FindFiles(path, prefix).empty();
}

bool FileExists(std::string_view path) {
    return FileExists(path, ExistingWinePrefix());
}

std::optional<FileTimes> ReadFileTimes(std::string_view path,
                                       const std::optional<fs::path>& prefix) {
    const std::optional<fs::path> file = HostPathOf(path, prefix);
    if (!file) {
        return std::nullopt;
    }
    return ReadHostFileTimes(*file);
}

std::optional<FileTimes> ReadHostFileTimes(const fs::path& file) {
    // statx follows links here, because no no-follow flag is passed; a missing file or a failed
    // call gives nullopt.
    struct statx info {};
    if (statx(AT_FDCWD, file.c_str(), AT_STATX_SYNC_AS_STAT,
              STATX_ATIME | STATX_MTIME | STATX_BTIME, &info) != 0) {
        return std::nullopt;
    }
    FileTimes times;
    // stx_mask tells which fields the file system filled in; without a birth time, created stays
    // empty.
    if (info.stx_mask & STATX_BTIME) {
        times.created = FromTimespec(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
    }
    times.lastAccessed = FromTimespec(info.stx_atime.tv_sec, info.stx_atime.tv_nsec);
    times.lastWritten = FromTimespec(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    return times;
}

std::optional<FileTimes> ReadFileTimes(std::string_view path) {
    return ReadFileTimes(path, ExistingWinePrefix());
}

// to_time_t drops fractions of a second; localtime_r applies the current TZ setting, and its
// fields are rebuilt as a local_seconds value.
std::chrono::local_seconds ToLocalTime(std::chrono::system_clock::time_point moment) {
    const std::time_t sinceEpoch = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&sinceEpoch, &local);
    using namespace std::chrono;
    const year_month_day date{year(local.tm_year + 1900),
                              month(static_cast<unsigned>(local.tm_mon + 1)),
                              day(static_cast<unsigned>(local.tm_mday))};
    return local_days(date) + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

}  // namespace zantrix
