// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zantrix {

// Windows paths on a host that is not Windows. A path with a drive letter ("C:\windows\msi.dll",
// forward slashes allowed) lives in the Wine prefix: the letter goes through the prefix's
// dosdevices/<letter>: link and each further component is matched without regard to case, as
// Windows matches it. "." and ".." components are resolved by name, never above the drive's root.
// A native absolute path ("/usr/lib/x.dll") is taken as it stands. Other forms (relative, UNC,
// device paths) name nothing.

// Host path of an existing file or folder, or nothing. Without a prefix, drive paths name nothing.
std::optional<std::filesystem::path> HostPathOf(std::string_view windowsPath,
                                                const std::optional<std::filesystem::path>& prefix);

// The same in the current Wine prefix ($WINEPREFIX or ~/.wine) if it exists.
std::optional<std::filesystem::path> HostPathOf(std::string_view windowsPath);

// The host path that a drive path names in the prefix whether or not it exists, for a file that is
// opened by name and reported by name when it is missing: the components that exist are matched as
// HostPathOf matches them, and from the first one that does not the rest are kept as written (the
// drive letter in lower case). Nothing for a path without a drive letter.
std::optional<std::filesystem::path> DrivePathInPrefix(std::string_view windowsPath,
                                                       const std::filesystem::path& prefix);

// Whether a file name matches a search pattern: '*' stands for any run of characters, '?' for
// one character, letters match in either case, and a trailing ".*" also matches a name without
// any extension (so "*.*" matches every name), as Windows searches do.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

}  // namespace zantrix
