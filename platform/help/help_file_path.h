// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

namespace zantrix {

// The host file that a help file path of the program names. The program forms Windows paths
// ("<folder of the program>\ZantrixHelp.chm"). On Windows they are used as they are. Elsewhere a
// path with a drive letter ("C:\Program Files\Zantrix\ZantrixHelp.chm") maps into the Wine prefix
// through dosdevices/<letter>:, each component matched without regard to letter case as Windows
// does, and a file that is not there keeps the name it was given (DrivePathInPrefix); any other
// path is a host path written with "\" or "/" separators.
std::filesystem::path HelpFileHostPath(std::string_view path);

}  // namespace zantrix
