// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/driver_listing.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "about/report_writer.h"
#include "about/string_op.h"
#include "about/system_report.h"
#include "about/version_info.h"
#include "platform/winfiles/file_search.h"
#include "platform/winfiles/windows_paths.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

struct DriverRow {
    std::string nameField;
    std::string version;
};

// A name cut or padded with blanks to the width of the name field.
std::string NameField(std::string_view name) {
    return LeftText(PadText(name, kReportLabelWidth, 0, " "), kReportLabelWidth);
}

// One list: nothing at all when the search found no files, otherwise its heading, folder, rows
// and support lines, with the rows that makeRows gives for the names found.
template <typename MakeRows>
void WriteList(ReportWriter& out, std::string_view heading, std::string_view folderLine,
               const std::vector<std::string>& names, MakeRows makeRows) {
    if (names.empty()) {
        return;
    }
    out.ListHeading(heading);
    out.PathLine(folderLine);
    out.CentredEmptyLine();
    // The support text already ends with CR LF, so this leaves an empty line before the heading.
    out.Support() += "\r\n" + std::string(heading) + ":\r\n";
    for (const std::string& name : names) {
        for (const DriverRow& row : makeRows(name)) {
            out.ListRow(row.nameField, row.version);
            out.SupportLine(row.nameField, row.version);
        }
    }
    out.CentredEmptyLine();
}

// A library driver: its original file name and its file version. The search gives the names as
// the folder spells them, so each file is read by its native path in the folder, found once,
// rather than by walking its Windows path through the prefix again.
void WriteLibraryList(ReportWriter& out, std::string_view heading, const std::string& folder,
                      const ReportFolders& f) {
    const std::vector<std::string> names = FindFiles(folder + "mv*.dll", f.prefix);
    const auto host = names.empty() ? std::nullopt : HostPathOf(folder, f.prefix);
    WriteList(out, heading, folder, names, [&](const std::string& name) {
        const std::string file = host ? (*host / name).string() : folder + name;
        const FileVersionRecord record = ReadFileVersion(file, f.prefix);
        return std::vector<DriverRow>{{NameField(record.OriginalFileName), record.FileVersion}};
    });
}

// The folder of the USB driver files, listed once: a driver file is then found by its name in
// upper case, matched without regard to case as Windows matches it, without a search of the
// folder for each set-up file.
class DriverFolder {
  public:
    DriverFolder(const std::string& folder, const std::optional<std::filesystem::path>& prefix) {
        const auto host = HostPathOf(folder, prefix);
        if (!host) {
            return;
        }
        // The names come sorted, so the first spelling of a name is kept, as a search finds it.
        for (const std::string& name : FindFiles(folder + "*", prefix)) {
            files_.emplace(AsciiUppered(name), (*host / name).string());
        }
    }

    // The native path of the file with the given upper-case name, if the folder holds it.
    const std::string* Find(const std::string& upperName) const {
        const auto found = files_.find(upperName);
        return found == files_.end() ? nullptr : &found->second;
    }

  private:
    std::map<std::string, std::string> files_;
};

// A USB driver: a set-up file "mv*.inf" in the INF folder, shown by its name without ".inf",
// with the file version of its driver file in SYSTEM32\Drivers; a set-up file whose driver file
// is missing gives no row.
void WriteUsbList(ReportWriter& out, const ReportFolders& f) {
    const std::vector<std::string> setUpFiles = FindFiles(f.windows + "INF\\mv*.inf", f.prefix);
    if (setUpFiles.empty()) {
        return;
    }
    const DriverFolder drivers(f.windows + "SYSTEM32\\Drivers\\", f.prefix);
    WriteList(
        out, "Installed Marvane USB drivers", f.windows + "..", setUpFiles,
        [&](const std::string& name) {
            std::vector<DriverRow> rows;
            // Only a lower-case ".inf" is taken off the name; the driver file's name is
            // the upper-case name with its ".INF" ending changed to ".SYS".
            std::string_view shown = name;
            if (shown.ends_with(".inf")) {
                shown.remove_suffix(4);
            }
            std::string driver = AsciiUppered(name);
            if (driver.ends_with(".INF")) {
                driver.replace(driver.size() - 4, 4, ".SYS");
            }
            if (const std::string* file = drivers.Find(driver)) {
                rows.push_back({NameField(shown), ReadFileVersion(*file, f.prefix).FileVersion});
            }
            return rows;
        });
}

}  // namespace

void WriteDriverListing(ReportWriter& out, const ReportFolders& folders) {
    WriteLibraryList(out, "Installed Marvane VXI PnP drivers", folders.vxi, folders);
    WriteLibraryList(out, "Installed Marvane IVI drivers", folders.ivi, folders);
    WriteUsbList(out, folders);
}

}  // namespace zantrix
