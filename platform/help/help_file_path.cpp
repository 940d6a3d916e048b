// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/help_file_path.h"

#include <algorithm>
#include <string>

#include "platform/prefix/wine_prefix.h"
#include "platform/winfiles/windows_paths.h"

namespace zantrix {

std::filesystem::path HelpFileHostPath(std::string_view path) {
#ifdef _WIN32
    return std::filesystem::path(std::string(path));
#else
    // A drive path is mapped into the prefix first. Any other path only has its "\" turned into
    // "/", so "help\a.chm" names help/a.chm relative to the working directory.
    if (auto host = DrivePathInPrefix(path, WinePrefixPath())) {
        return *host;
    }
    std::string host(path);
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
#endif
}

}  // namespace zantrix
