// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace zantrix {

// Commands of the HTML Help function, with the numbers Windows gives them.
inline constexpr unsigned HH_HELP_CONTEXT = 0x000F;  // data: the context number of the topic
inline constexpr unsigned HH_CLOSE_ALL = 0x0012;     // closes the help window

// The HTML Help function. HH_HELP_CONTEXT opens the compiled help file `file` (a program path,
// see HelpFileHostPath), finds the topic of context number `data` through the file's context map
// and shows it in the one help window of the program, which a later call raises and points at its
// topic again. Returns that window, or nullptr when nothing is shown: a missing or damaged file,
// a context number the file does not map, a topic that cannot be read, or another command. Nothing
// is reported in any of these cases. `caller` is the owner window; the help window has none.
QWidget* HtmlHelp(QWidget* caller, const std::string& file, unsigned command, std::uintptr_t data);

}  // namespace zantrix
