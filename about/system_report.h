// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zantrix {

class ReportWriter;

// The places the About window's reports look in. Folders are Windows paths ending with "\"; a
// folder whose registry value or prefix is missing is just "\" after the empty text, which finds
// nothing.
struct ReportFolders {
    std::optional<std::filesystem::path> prefix;  // the Wine prefix the Windows paths live in
    std::string vxi;                              // the VXIplug&play framework's "bin\" folder
    std::string ivi;                              // program files + "\IVI\Bin\"
    std::string windows;                          // the Windows folder + "\"
    std::string system;                           // the system folder + "\"
    std::string browser;                          // the browser's program file
};

// The folders as this computer's registry and Wine prefix give them.
ReportFolders ReadReportFolders();

// The system report: operating system, language settings, and the versions of the runtime and
// instrument-control libraries, with a support line for each of its facts.
void WriteSystemReport(ReportWriter& out, const ReportFolders& folders);

// The file of the Qt Core library this program has loaded, as a native path; empty where it
// cannot be told (so far on Windows, where the version Qt reports then stands for it).
std::string QtCoreLibraryPath();

// The Qt runtime in the form of a file summary: the file version and type from the library file's
// version resource where it carries one (Windows builds of Qt do), otherwise the version Qt itself
// reports, as "6.4.2 (type: DLL)".
std::string QtRuntimeSummary(std::string_view libraryPath,
                             const std::optional<std::filesystem::path>& prefix);

}  // namespace zantrix
