// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// Directory search as Windows programs make it with ordinary attributes. The pattern is a folder
// path (see windows_paths.h) followed by a file name that may hold '*' and '?'. Only ordinary
// files are found: no folders, no devices, and no hidden files (a name starting with a dot is
// hidden, as Wine shows such files). The names come back sorted without regard to case (ties in
// byte order), the order in which Windows file systems and Wine list a folder.
std::vector<std::string> FindFiles(std::string_view pattern,
                                   const std::optional<std::filesystem::path>& prefix);
std::vector<std::string> FindFiles(std::string_view pattern);

// Whether a directory search for the path finds anything.
bool FileExists(std::string_view path, const std::optional<std::filesystem::path>& prefix);
bool FileExists(std::string_view path);

// The times the host keeps for a file. The creation time is there only where the file system
// records one.
struct FileTimes {
    std::optional<std::chrono::system_clock::time_point> created;
    std::chrono::system_clock::time_point lastAccessed;
    std::chrono::system_clock::time_point lastWritten;
};

std::optional<FileTimes> ReadFileTimes(std::string_view path,
                                       const std::optional<std::filesystem::path>& prefix);
std::optional<FileTimes> ReadFileTimes(std::string_view path);
// The same for a file already found on the host, as HostPathOf gives it.
std::optional<FileTimes> ReadHostFileTimes(const std::filesystem::path& file);

// A moment as the local wall-clock time of this computer, to the second.
std::chrono::local_seconds ToLocalTime(std::chrono::system_clock::time_point moment);

}  // namespace zantrix
