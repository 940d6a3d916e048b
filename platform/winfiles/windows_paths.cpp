// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/winfiles/windows_paths.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/prefix/wine_prefix.h"
#include "platform/utf/utf.h"
#include "text/ascii.h"

namespace zantrix {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The components after the drive, with "." dropped and ".." taking the previous one away.
std::vector<std::string_view> DriveComponents(std::string_view rest) {
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        while (pos < rest.size() && IsSeparator(rest[pos])) {
            ++pos;
        }
        std::size_t end = pos;
        while (end < rest.size() && !IsSeparator(rest[end])) {
            ++end;
        }
        const std::string_view part = rest.substr(pos, end - pos);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end;
    }
    return parts;
}

// The entry of folder whose name equals name: the exact spelling when it exists, otherwise the
// first of the case-insensitive matches in byte order, so the choice does not depend on the order
// the host lists the folder in.
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name) {
    std::error_code error;
    fs::path exact = folder / fs::path(std::string(name));
    if (fs::exists(exact, error)) {
        return exact;
    }
    std::optional<std::string> best;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (EqualsIgnoringAsciiCase(candidate, name) && (!best || candidate < *best)) {
            best = std::move(candidate);
        }
    }
    if (!best) {
        return std::nullopt;
    }
    fs::path found = folder / *best;
    if (!fs::exists(found, error)) {  // a dangling link names nothing
        return std::nullopt;
    }
    return found;
}

// How far a drive path leads in the prefix: the host path, and whether it exists, reached through
// folders that exist. Nothing for a path without a drive letter.
struct DriveWalk {
    fs::path path;
    bool exists = false;
};

std::optional<DriveWalk> WalkDrivePath(std::string_view windowsPath, const fs::path& prefix) {
    if (windowsPath.size() < 2 || !IsAsciiLetter(windowsPath[0]) || windowsPath[1] != ':') {
        return std::nullopt;
    }
    std::error_code error;
    const std::string device{AsciiLower(windowsPath[0]), ':'};
    const fs::path devices = prefix / "dosdevices";
    std::optional<fs::path> entry = FindEntry(devices, device);
    DriveWalk walk{entry ? *entry : devices / device, entry && fs::is_directory(*entry, error)};
    for (std::string_view part : DriveComponents(windowsPath.substr(2))) {
        entry = std::nullopt;
        if (walk.exists && fs::is_directory(walk.path, error)) {
            entry = FindEntry(walk.path, part);
        }
        walk.exists = entry.has_value();
        walk.path = entry ? *entry : walk.path / fs::path(std::string(part));
    }
    return walk;
}

}  // namespace

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    std::u32string text;
    for (std::size_t pos = 0; pos < name.size();) {
        text.push_back(AsciiLower(NextUtf8(name, pos)));
    }
    std::u32string glob;
    for (std::size_t pos = 0; pos < pattern.size();) {
        glob.push_back(AsciiLower(NextUtf8(pattern, pos)));
    }
    // "x.*" also matches "x": the dot and the star may stand for nothing at the end of the name.
    if (glob.size() >= 2 && glob.ends_with(U".*") && text.find(U'.') == std::u32string::npos &&
        MatchesFilePattern(name, pattern.substr(0, pattern.size() - 2))) {
        return true;
    }
    // Greedy matching with one back-tracking point (the last star): linear in practice, and
    // never worse than text length times pattern length.
    std::size_t t = 0;
    std::size_t g = 0;
    std::size_t star = std::u32string::npos;
    std::size_t resume = 0;
    while (t < text.size()) {
        if (g < glob.size() && (glob[g] == U'?' || (glob[g] != U'*' && glob[g] == text[t]))) {
            ++t;
            ++g;
        } else if (g < glob.size() && glob[g] == U'*') {
            star = g++;
            resume = t;
        } else if (star != std::u32string::npos) {
            g = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == U'*') {
        ++g;
    }
    return g == glob.size();
}

std::optional<fs::path> HostPathOf(std::string_view windowsPath,
                                   const std::optional<fs::path>& prefix) {
    std::error_code error;
    if (!windowsPath.empty() && windowsPath.front() == '/') {
        fs::path native{std::string(windowsPath)};
        if (fs::exists(native, error)) {
            return native;
        }
        return std::nullopt;
    }
    if (!prefix) {
        return std::nullopt;
    }
    const std::optional<DriveWalk> walk = WalkDrivePath(windowsPath, *prefix);
    if (!walk || !walk->exists) {
        return std::nullopt;
    }
    return walk->path;
}

std::optional<fs::path> HostPathOf(std::string_view windowsPath) {
    return HostPathOf(windowsPath, ExistingWinePrefix());
}

std::optional<fs::path> DrivePathInPrefix(std::string_view windowsPath, const fs::path& prefix) {
    const std::optional<DriveWalk> walk = WalkDrivePath(windowsPath, prefix);
    if (!walk) {
        return std::nullopt;
    }
    return walk->path;
}

}  // namespace zantrix
