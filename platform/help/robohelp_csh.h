// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/help/html_help.h"

class QWidget;

namespace zantrix {

// The help-dispatch module that programs create to show context help. It holds no state: a fresh
// object per help command behaves like any other.
class RoboHelp_CSH {
  public:
    // Shows help from `helpFile`. A path ending in ".chm" (any letter case) goes to HtmlHelp with
    // the same four values; the result is true when HtmlHelp showed a window. Other help formats
    // are not supported here and give false.
    bool RH_ShowHelp(QWidget* owner, const std::string& helpFile, unsigned command,
                     std::uintptr_t data);
};

}  // namespace zantrix
