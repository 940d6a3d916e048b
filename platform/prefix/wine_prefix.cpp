// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/prefix/wine_prefix.h"

#include <cstdlib>
#include <system_error>

namespace zantrix {

// An empty WINEPREFIX counts as unset; without HOME the result is the relative path ./.wine,
// resolved against the current directory.
std::filesystem::path WinePrefixPath() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) {
        return prefix;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".wine";
}

std::optional<std::filesystem::path> ExistingWinePrefix() {
    // The error_code overload makes a missing or unreadable path give nothing instead of throwing.
    std::error_code error;
    std::filesystem::path prefix = WinePrefixPath();
    if (std::filesystem::is_directory(prefix, error)) {
        return prefix;
    }
    return std::nullopt;
}

}  // namespace zantrix
