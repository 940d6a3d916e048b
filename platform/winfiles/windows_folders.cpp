// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/winfiles/windows_folders.h"

#include <string_view>
#include <system_error>

#include "platform/prefix/wine_prefix.h"
#include "platform/winfiles/windows_paths.h"

namespace zantrix {

namespace {

// Answers folder unchanged only when HostPathOf resolves it to an existing host directory under
// prefix. Otherwise it answers an empty text: with no prefix, no such folder, a plain file of that
// name, or a failed status check.
std::string FolderIfPresent(std::string_view folder,
                            const std::optional<std::filesystem::path>& prefix) {
    const auto host = HostPathOf(folder, prefix);
    // The error_code overload of is_directory turns a failing status check into false instead of
    // an exception, so the result falls back to the empty text.
    std::error_code error;
    return host && std::filesystem::is_directory(*host, error) ? std::string(folder)
                                                               : std::string();
}

}  // namespace

std::string GetWindowsDir(const std::optional<std::filesystem::path>& prefix) {
    return FolderIfPresent("C:\\windows", prefix);
}

std::string GetSystemDir(const std::optional<std::filesystem::path>& prefix) {
    return FolderIfPresent("C:\\windows\\system32", prefix);
}

// ExistingWinePrefix is asked again on each call; when it gives nothing, HostPathOf names nothing
// for drive paths and the answer is empty.
std::string GetWindowsDir() {
    return GetWindowsDir(ExistingWinePrefix());
}

std::string GetSystemDir() {
    return GetSystemDir(ExistingWinePrefix());
}

}  // namespace zantrix
