// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace zantrix {

// The Wine prefix whose registry and drive C: stand in for the Windows services on other hosts:
// $WINEPREFIX when it is set and not empty, otherwise ~/.wine. The folder need not exist; callers
// that find nothing there read nothing. Nothing here ever creates a prefix.
std::filesystem::path WinePrefixPath();

// The prefix folder if it exists as a directory.
std::optional<std::filesystem::path> ExistingWinePrefix();

}  // namespace zantrix
