// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/robohelp_csh.h"

#include "text/ascii.h"

namespace zantrix {

bool RoboHelp_CSH::RH_ShowHelp(QWidget* owner, const std::string& helpFile, unsigned command,
                               std::uintptr_t data) {
    // "Help.CHM" passes this check. Any other ending, such as ".hlp", gives false without calling
    // HtmlHelp.
    if (!EndsWithIgnoringAsciiCase(helpFile, ".chm")) {
        return false;
    }
    return HtmlHelp(owner, helpFile, command, data) != nullptr;
}

}  // namespace zantrix
