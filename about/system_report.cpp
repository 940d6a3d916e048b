// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/system_report.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <QtGlobal>

#include "about/report_writer.h"
#include "about/version_info.h"
#include "platform/prefix/wine_prefix.h"
#include "platform/winfiles/file_search.h"
#include "registry/reg_access.h"

namespace zantrix {

namespace {

// Every registry value in the report goes through VariantText. An empty result is taken as a
// missing value, for example by the framework-path fallback.
std::string RegText(std::uint32_t root, std::string_view path, std::string_view name) {
    return VariantText(RegReadValue(root, path, name));
}

std::string WithBackslash(std::string folder) {
    // "C:\VXIPNP\WinNT" and "C:\VXIPNP\WinNT\" both end with a single backslash, and an empty
    // folder becomes just "\".
    if (!folder.ends_with('\\')) {
        folder += '\\';
    }
    return folder;
}

// The parts of a comma-separated text without the blanks around them; none for an empty text.
std::vector<std::string_view> CommaParts(std::string_view text) {
    std::vector<std::string_view> parts;
    // An empty text gives no parts rather than one empty part, so the operating system heading
    // then has no rows under it.
    if (text.empty()) {
        return parts;
    }
    std::size_t pos = 0;
    while (true) {
        const std::size_t comma = text.find(',', pos);
        // The last part runs to the end of the text, so "a, b ," gives "a", "b" and an empty part.
        std::string_view part =
            text.substr(pos, comma == std::string_view::npos ? text.size() - pos : comma - pos);
        // Only spaces are trimmed here. Tabs and other blanks stay in the part.
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        parts.push_back(part);
        if (comma == std::string_view::npos) {
            return parts;
        }
        pos = comma + 1;
    }
}

class SystemReport {
  public:
    SystemReport(ReportWriter& out, const ReportFolders& folders) : out_(out), f_(folders) {}

    // Rows and support lines come out in the order of these calls. Each section after the first
    // starts with an empty line and then its heading.
    void Write() {
        OperatingSystem();
        out_.EmptyLine();
        out_.Heading("Language settings");
        LanguageSettings();
        out_.EmptyLine();
        out_.Heading("General informations");
        IeeeDriver();
        // The Qt row is written here, not through SummaryRow, because its version comes from the
        // loaded library and not from a file under the report folders.
        const std::string qt = QtRuntimeSummary(QtCoreLibraryPath(), f_.prefix);
        out_.Row(" Qt runtime", qt);
        out_.SupportLine("Qt runtime version:", qt);
        SummaryRow(" CVI runtime", f_.system + "cvirte.dll", "CVI runtime version:");
        SummaryRow(" MSI service", f_.system + "msi.dll", "MSI service:");
        SummaryRow(" Internet Explorer", f_.browser, "Internet Exp.:");
        out_.EmptyLine();
        out_.Heading("NI ActiveX versions");
        SummaryRow(" Analysis", f_.system + "cwanalysis.ocx", "NI Analysis version:");
        SummaryRow(" UI", f_.system + "cwui.ocx", "NI UI version:");
        SummaryRow(" 3D graph", f_.system + "cw3dgrph.ocx", "NI 3D graph version:");
        out_.EmptyLine();
        out_.Heading("VISA versions");
        VisaRows();
        SummaryRowIfInstalled(" TESSBUS", f_.vxi + "tessbus32.dll",
                              "TESSBUS version:", "TESSBUS NOT INSTALLED");
        out_.EmptyLine();
        out_.Heading("Special files");
        SummaryRowIfInstalled(" Kelpie", f_.system + "kelpie.dll",
                              "Kelpie version:", "Marvane Kelpie USB NOT INSTALLED");
        SummaryRowIfInstalled(" Wattlynx2", f_.system + "wattlynx2.dll",
                              "Wattlynx2 version:", "Marvane Wattlynx USB NOT INSTALLED");
        // Wattlynx gets a row only when its file is there. A missing file leaves neither a row nor
        // a not-installed text.
        if (Exists(f_.system + "wattlynx.dll")) {
            SummaryRow(" Wattlynx", f_.system + "wattlynx.dll", "Wattlynx version:");
        }
    }

  private:
    // Both helpers pass the folders' prefix along, so each Windows path is looked up inside that
    // Wine prefix.
    bool Exists(const std::string& path) const { return FileExists(path, f_.prefix); }
    FileVersionRecord Read(const std::string& path) const {
        return ReadFileVersion(path, f_.prefix);
    }

    void OperatingSystem() {
        out_.Heading("Operating system");
        const std::string os = OSVersionText();
        for (const std::string_view part : CommaParts(os)) {
            // Each part of the OS text gets its own row, indented by the label width so it lines
            // up under labelled values. The support line keeps the whole text.
            out_.Value(std::string(kReportLabelWidth, ' ') + std::string(part));
        }
        out_.SupportLine("Operating system:", os);
    }

    void LanguageSettings() {
        struct Setting {
            const char* label;
            const char* value;
            const char* support;
        };
        static constexpr Setting kSettings[] = {{" Country", "sCountry", "Country:"},
                                                {" Language", "sLanguage", "Language:"},
                                                {" Local ID", "Locale", "Local ID:"}};
        for (const Setting& s : kSettings) {
            // The three values share one key under HKEY_CURRENT_USER. Each value gives one row and
            // one support line, in the table's order.
            const std::string value =
                RegText(kHKeyCurrentUser, "Control Panel\\International", s.value);
            out_.Row(s.label, value);
            out_.SupportLine(s.support, value);
        }
    }

    // A first row with the version, and under it, with an empty label, the maker in brackets.
    void TwoRows(std::string_view label, std::string_view support, const std::string& version,
                 const std::string& maker) {
        out_.Row(label, version);
        out_.Row("", maker);
        // Version and maker are joined with a blank. When nothing is found the maker is empty, so
        // the support line ends with that blank.
        out_.SupportLine(support, version + " " + maker);
    }

    void IeeeDriver() {
        std::string version = "IEEE BUS IS NOT INSTALLED";
        std::string maker;
        // GPIB-32.dll is tried before sicl32.dll, and the first one found wins. With neither
        // present, the not-installed text stays and the maker stays empty.
        for (const char* library : {"GPIB-32.dll", "sicl32.dll"}) {
            if (Exists(f_.system + library)) {
                const FileVersionRecord record = Read(f_.system + library);
                // The IEEE row shows the product version, while the VISA rows show the file
                // summary.
                version = record.ProductVersion;
                maker = "(" + record.CompanyName + ")";
                break;
            }
        }
        TwoRows(" IEEE driver", "IEEE driver version:", version, maker);
    }

    void VisaRows() {
        std::string version = "VISA IS NOT INSTALLED";
        std::string maker;
        if (Exists(f_.system + "visa32.dll")) {
            const FileVersionRecord record = Read(f_.system + "visa32.dll");
            version = record.Summary;
            maker = "(" + record.CompanyName + ")";
        }
        TwoRows(" VISA", "NI VISA version:", version, maker);
        // The secondary VISA rows appear only when agvisa32.dll exists. The primary VISA rows are
        // written either way.
        if (Exists(f_.system + "agvisa32.dll")) {
            const FileVersionRecord record = Read(f_.system + "agvisa32.dll");
            TwoRows(" Secondary VISA", "Secondary VISA version:", record.Summary,
                    "(" + record.CompanyName + ")");
        }
    }

    // The summary of a file, or its not-found text.
    void SummaryRow(std::string_view label, const std::string& path, std::string_view support) {
        // There is no existence check here, so for a missing file the summary's not-found text
        // becomes the row.
        const std::string summary = Read(path).Summary;
        out_.Row(label, summary);
        out_.SupportLine(support, summary);
    }

    void SummaryRowIfInstalled(std::string_view label, const std::string& path,
                               std::string_view support, const char* notInstalled) {
        const std::string value = Exists(path) ? Read(path).Summary : std::string(notInstalled);
        out_.Row(label, value);
        out_.SupportLine(support, value);
    }

    ReportWriter& out_;
    const ReportFolders& f_;
};

}  // namespace

ReportFolders ReadReportFolders() {
    ReportFolders folders;
    // The prefix is read first because the Windows and system folders below are looked up in it.
    folders.prefix = ExistingWinePrefix();
    constexpr std::string_view kVxiKey = "SOFTWARE\\VXIPNP_Alliance\\VXIPNP\\CurrentVersion";
    std::string framework = RegText(kHKeyLocalMachine, kVxiKey, "FRAMEWORK_PATH");
    // The upper-case value name is tried first. The other spelling is read only when the first
    // gives an empty text.
    if (framework.empty()) {
        framework = RegText(kHKeyLocalMachine, kVxiKey, "FrameworkPath");
    }
    // With neither value set, vxi becomes "\bin\".
    folders.vxi = WithBackslash(std::move(framework)) + "bin\\";
    folders.ivi = RegText(kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                          "ProgramFilesDir") +
                  "\\IVI\\Bin\\";
    folders.windows = GetWindowsDir(folders.prefix) + "\\";
    folders.system = GetSystemDir(folders.prefix) + "\\";
    // The empty value name reads the key's default value.
    folders.browser =
        RegText(kHKeyLocalMachine,
                "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", "");
    return folders;
}

void WriteSystemReport(ReportWriter& out, const ReportFolders& folders) {
    SystemReport(out, folders).Write();
}

std::string QtCoreLibraryPath() {
#ifdef _WIN32
    return {};
#else
    Dl_info info{};
    // dladdr on the address of qVersion, a Qt Core function, names the shared object that defines
    // it. A failure, or no file name, gives an empty path.
    if (dladdr(reinterpret_cast<const void*>(&qVersion), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
#endif
}

std::string QtRuntimeSummary(std::string_view libraryPath,
                             const std::optional<std::filesystem::path>& prefix) {
    if (!libraryPath.empty()) {
        const FileVersionRecord record = ReadFileVersion(libraryPath, prefix);
        // When the version record has no file version, the code falls through to the version
        // string Qt reports at run time.
        if (!record.FileVersion.empty()) {
            return record.FileVersion + " (type: " + record.FileType + ")";
        }
    }
    return std::string(qVersion()) + " (type: DLL)";
}

}  // namespace zantrix
