// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zantrix {

// What the About window tells of the program itself: the values of its own version information
// and the file it runs from.
struct ProgramInfo {
    std::string ProductName;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
    std::string Comments;
    std::string LegalCopyright;
    std::string LegalTrademarks;
    std::string ExecutablePath;  // native path of the program file
};

// This program: the version information the build wrote, and the running executable.
ProgramInfo ThisProgram();

// "" for revision 0, otherwise "." and the number.
std::string RevisionText(int revision);

// Major "." minor, then RevisionText: "1.3.7", or "1.0" for revision 0.
std::string VersionNumberText(const ProgramInfo& program);

// Month "/" day "/" four-digit year, without leading zeros: "5/18/2012".
std::string DateText(std::chrono::local_days day);

// DateText of the last write time of a file, in local time; empty when the file is not there.
std::string FileDateText(std::string_view nativePath);

}  // namespace zantrix
