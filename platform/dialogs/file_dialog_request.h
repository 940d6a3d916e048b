// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zantrix {

// One entry of a file dialog's filter list: the text shown and the name patterns it stands for.
struct FileFilter {
    std::string label;                  // "INI File (*.ini)"
    std::vector<std::string> patterns;  // {"*.ini"}
    // While this filter is chosen, a name typed without a suffix gets this one ("png"), before the
    // dialog asks whether to replace an existing file: the question is about the file that will
    // be written. Empty: the name stays as typed.
    std::string defaultSuffix = {};
};

// What a command asks of the platform's file dialog. Plain C++, so that the modules without Qt
// (the settings commands) can ask for one.
struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    std::string title;                // "Open Settings" / "Save Settings"
    std::vector<FileFilter> filters;  // the first one is active when the dialog opens
    bool confirmReplace = true;       // ask before an existing file is replaced (saving only)
    bool existingFoldersOnly = true;  // accept only folders that exist
    std::string folder = {};          // the folder the dialog opens in; empty: the current folder
};

}  // namespace zantrix
