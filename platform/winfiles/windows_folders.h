// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zantrix {

// The Windows folder and the system folder as Windows programs see them: "C:\windows" and
// "C:\windows\system32" when the prefix holds them, otherwise empty texts. No trailing backslash.
std::string GetWindowsDir(const std::optional<std::filesystem::path>& prefix);
std::string GetSystemDir(const std::optional<std::filesystem::path>& prefix);

// The same for the current Wine prefix.
std::string GetWindowsDir();
std::string GetSystemDir();

}  // namespace zantrix
