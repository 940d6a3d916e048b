// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace zantrix {

// Result codes in the manner of the Windows shell: above 32 means success.
inline constexpr int kShellOpened = 33;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellNoHandler = 31;

// Opens a file, a web address or a "mailto:" address with the desktop's default handler. A text
// with a URL scheme ("https:", "mailto:") is handed over as that URL; anything else is a file
// path (a Windows path in the Wine prefix, or a native absolute one) and is handed over as a file
// URL of the existing file. Nothing ever goes through a command line.
int ShellOpen(std::string_view target);

}  // namespace zantrix
