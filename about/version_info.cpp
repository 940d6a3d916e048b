// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/version_info.h"

#include <sys/utsname.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <variant>
#include <vector>

#include "about/string_op.h"
#include "platform/peversion/pe_resources.h"
#include "platform/peversion/version_block.h"
#include "platform/prefix/wine_prefix.h"
#include "platform/winfiles/file_search.h"
#include "platform/winfiles/windows_paths.h"
#include "registry/reg_access.h"

namespace zantrix {

namespace {

// The string values read for every file, with the record field each one fills.
struct StringField {
    // Turns a program's version resource into a record of display strings, and describes the
    // running operating system. ReadFileVersion runs through these steps in order: existence
    // check, host path, resource, fixed block, translation table, string values, file times,
    // summary. Each failed step returns early and leaves the later fields empty. The fixed-block
    // word functions and LanguageKey are called from there, and are also public. Operating system
    // text comes from a version record (Windows itself, or the prefix's registry) when one exists,
    // and otherwise from os-release and uname on the host.
    const char* name;
    // Pointer to member, so the loop in ReadFileVersion can assign each field by walking the
    // table.
    std::string FileVersionRecord::*field;
};

constexpr StringField kStringFields[] = {
    {"Comments", &FileVersionRecord::Comments},
    {"CompanyName", &FileVersionRecord::CompanyName},
    {"FileDescription", &FileVersionRecord::FileDescription},
    {"InternalName", &FileVersionRecord::InternalName},
    {"LegalCopyright", &FileVersionRecord::LegalCopyright},
    {"LegalTrademarks", &FileVersionRecord::LegalTrademarks},
    {"OriginalFileName", &FileVersionRecord::OriginalFileName},
    {"ProductName", &FileVersionRecord::ProductName},
    {"PrivateBuild", &FileVersionRecord::PrivateBuild},
    {"SpecialBuild", &FileVersionRecord::SpecialBuild},
    {"Label", &FileVersionRecord::Label},
};

std::string VersionText(std::uint32_t high, std::uint32_t low) {
    return NumText(HiWord(high)) + "." + NumText(LoWord(high)) + "." + NumText(HiWord(low)) + "." +
           NumText(LoWord(low));
}

// An absent time stays absent instead of being converted.
std::optional<std::chrono::local_seconds> Local(
    const std::optional<std::chrono::system_clock::time_point>& moment) {
    if (!moment) {
        return std::nullopt;
    }
    return ToLocalTime(*moment);
}

// The value of KEY=value in os-release text, without its quotes and escapes.
std::string OsReleaseValue(std::string_view text, std::string_view key) {
    // Scans line by line and returns the value from the first line whose key matches exactly. If
    // no line matches, it returns an empty string.
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Requiring '=' right after the key stops PRETTY_NAME from matching a line such as
        // PRETTY_NAME_EXTRA=no.
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != '=') {
            continue;
        }
        std::string_view raw = line.substr(key.size() + 1);
        // Strips trailing blanks and the CR of CRLF text before looking for quotes, so the closing
        // quote is found.
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\r' || raw.back() == '\t')) {
            raw.remove_suffix(1);
        }
        std::string value;
        if (!raw.empty() && (raw.front() == '"' || raw.front() == '\'')) {
            const char quote = raw.front();
            // Copying stops at the matching quote, and any text after it is ignored. A value with
            // no closing quote takes the rest of the line.
            for (std::size_t i = 1; i < raw.size() && raw[i] != quote; ++i) {
                // Inside double quotes, a backslash makes the next character literal, so
                // \"quoted\" yields "quoted". Single-quoted values keep their backslashes.
                if (quote == '"' && raw[i] == '\\' && i + 1 < raw.size()) {
                    ++i;
                }
                value.push_back(raw[i]);
            }
        } else {
            value = raw;
        }
        return value;
    }
    return {};
}

// A missing or unreadable file gives an empty string. Binary mode keeps CRs, which OsReleaseValue
// strips.
std::string ReadTextFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Appends one word for each of the six low bits that is set. Any higher bits add nothing.
std::string FileFlagsText(std::uint32_t flags) {
    static constexpr std::pair<std::uint32_t, const char*> kWords[] = {
        {0x01, "Debug "},   {0x02, "PreRel "}, {0x04, "Patched "},
        {0x08, "Private "}, {0x10, "Info "},   {0x20, "Special "}};
    std::string words;
    for (const auto& [bit, word] : kWords) {
        if (flags & bit) {
            words += word;
        }
    }
    return words;
}

// Only these five exact values have words. Any other combination, including a value with only one
// half set, is "Unknown".
std::string FileOSText(std::uint32_t os) {
    switch (os) {
        case 0x00010001:
            return "DOS-Win16";
        case 0x00010004:
            return "DOS-Win32";
        case 0x00020002:
            return "OS/2-16 PM-16";
        case 0x00030003:
            return "OS/2-16 PM-32";
        case 0x00040004:
            return "NT-Win32";
        default:
            return "Unknown";
    }
}

// Values 0 and 6, and anything above 7, have no word and read "Unknown".
std::string FileTypeText(std::uint32_t type) {
    switch (type) {
        case 1:
            return "Application";
        case 2:
            return "DLL";
        case 3:
            return "Device Driver";
        case 4:
            return "Font";
        case 5:
            return "Virtual Device Driver";
        case 7:
            return "Static-Link Library";
        default:
            return "Unknown";
    }
}

// Subtypes have words only for drivers (type 3) and fonts (type 4). Out-of-range subtypes and all
// other types give an empty string.
std::string FileSubtypeText(std::uint32_t type, std::uint32_t subtype) {
    static constexpr const char* kDrivers[] = {
        "Unknown",     "Printer drv", "Keyboard drv", "Language drv",
        "Display drv", "Mouse drv",   "Network drv",  "System drv",
        "Installable", "Sound drv",   "Comm drv",     "Versioned Printer drv"};
    static constexpr const char* kFonts[] = {"", "Raster Font", "Vector Font", "TrueType Font"};
    if (type == 3 && subtype < std::size(kDrivers)) {
        return kDrivers[subtype];
    }
    if (type == 4 && subtype < std::size(kFonts)) {
        return kFonts[subtype];
    }
    return {};
}

std::string LanguageKey(std::uint16_t language, std::uint16_t codePage) {
    // Eight hex digits plus the terminating NUL. Each 16-bit argument fits in four digits, so
    // nothing is cut off.
    char key[9];
    std::snprintf(key, sizeof key, "%04X%04X", language, codePage);
    return key;
}

std::string QueryVersionString(std::span<const std::uint8_t> block, std::string_view key,
                               std::string_view name) {
    // Builds a query path such as \StringFileInfo\040904E4\CompanyName. A missing value becomes an
    // empty string.
    std::string path = "\\StringFileInfo\\";
    path.append(key).append("\\").append(name);
    return QueryVersionText(block, path).value_or(std::string());
}

FileVersionRecord ReadFileVersion(std::string_view path,
                                  const std::optional<std::filesystem::path>& prefix) {
    FileVersionRecord record;
    // The summary shows the path with surrounding whitespace removed, as the Missing test case
    // checks.
    if (!FileExists(path, prefix)) {
        record.Summary = "File " + TrimEx(path) + " not found!";
        return record;
    }
    const std::optional<std::filesystem::path> file = HostPathOf(path, prefix);
    if (!file) {
        return record;  // a pattern that finds files names no single one
    }
    const auto block = ReadVersionResource(*file);
    // A resource of one byte or less is handled the same as no resource.
    if (!block || block->size() <= 1) {
        return record;
    }
    // Without the fixed block there are no numbers to show, rather than made-up ones.
    const auto fixed = QueryFixedFileInfo(*block);
    if (!fixed) {
        return record;
    }
    record.FileVersion = VersionText(fixed->fileVersionMs, fixed->fileVersionLs);
    record.ProductVersion = VersionText(fixed->productVersionMs, fixed->productVersionLs);
    // Only the low byte of the flags is passed on, although just its six lowest bits have words.
    record.FileFlags = FileFlagsText(fixed->fileFlags & 0xFF);
    record.FileOS = FileOSText(fixed->fileOs);
    record.FileType = FileTypeText(fixed->fileType);
    record.FileSubtype = FileSubtypeText(fixed->fileType, fixed->fileSubtype);

    const auto translations = QueryTranslations(*block);
    if (!translations) {
        return record;
    }
    // Only the first translation is used, even when the table lists several languages.
    const std::string key =
        LanguageKey(translations->front().language, translations->front().codePage);
    for (const StringField& s : kStringFields) {
        record.*s.field = QueryVersionString(*block, key, s.name);
    }
    // The file times are read only after the string values, so files stopped earlier have no
    // dates.
    if (const auto times = ReadHostFileTimes(*file)) {
        record.DateCreated = Local(times->created);
        record.DateLastAccessed = Local(times->lastAccessed);
        record.DateLastModified = Local(times->lastWritten);
    }
    // The summary is set only here, at the end, so every early return leaves it empty unless the
    // file was missing.
    record.Summary = record.FileVersion + " (type: " + record.FileType + ")";
    return record;
}

FileVersionRecord ReadFileVersion(std::string_view path) {
    // Uses the prefix found on the host, if any.
    return ReadFileVersion(path, ExistingWinePrefix());
}

HostSystem DescribeHost(std::string_view osRelease, std::string_view kernelName,
                        std::string_view kernelRelease, std::string_view kernelVersion) {
    // The name comes from the first available source: PRETTY_NAME, then NAME followed by VERSION,
    // then NAME alone, then the kernel name.
    HostSystem host;
    host.name = OsReleaseValue(osRelease, "PRETTY_NAME");
    if (host.name.empty()) {
        host.name = OsReleaseValue(osRelease, "NAME");
        const std::string version = OsReleaseValue(osRelease, "VERSION");
        if (!host.name.empty() && !version.empty()) {
            host.name += " " + version;
        }
    }
    if (host.name.empty()) {
        host.name = kernelName;
    }
    host.kernelRelease = kernelRelease;
    // The kernel's version starts with its build count: "#1 SMP PREEMPT_DYNAMIC Debian ...".
    if (kernelVersion.starts_with('#')) {
        const std::string_view digits = kernelVersion.substr(1);
        // from_chars stops at the first non-digit, so "#12 SMP" gives 12. With no digits, build
        // keeps its default.
        std::from_chars(digits.data(), digits.data() + digits.size(), host.build);
    }
    return host;
}

HostSystem ReadHostSystem() {
    // /usr/lib/os-release is read only when /etc/os-release gives nothing.
    std::string osRelease = ReadTextFile("/etc/os-release");
    if (osRelease.empty()) {
        osRelease = ReadTextFile("/usr/lib/os-release");
    }
    utsname kernel{};
    if (uname(&kernel) != 0) {
        // If uname fails, the name can only come from os-release, and the kernel release and build
        // stay empty or at their defaults.
        return DescribeHost(osRelease, "", "", "");
    }
    return DescribeHost(osRelease, kernel.sysname, kernel.release, kernel.version);
}

std::string HostOSVersionText(const HostSystem& host) {
    // For example, "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64, build 1".
    return host.name + ", kernel " + host.kernelRelease + ", build " + NumText(host.build);
}

std::string OSVersionText(const std::optional<OsVersionRecord>& record, const HostSystem& host) {
    return record ? OSVersionText(*record) : HostOSVersionText(host);
}

std::optional<OsVersionRecord> SystemOsVersionRecord() {
#ifdef _WIN32
    return RunningWindowsVersion();
#else
    // Outside Windows, the registry is read only when a Wine prefix exists. Without one there is
    // no record, and callers describe the host.
    if (!ExistingWinePrefix()) {
        return std::nullopt;
    }
    constexpr std::string_view kKey = "Software\\Microsoft\\Windows NT\\CurrentVersion";
    const auto text = [&](std::string_view name) {
        return VariantText(RegReadValue(kHKeyLocalMachine, kKey, name));
    };
    // Only a value read back as a 32-bit integer counts as a number. Any other kind of value gives
    // nullopt.
    const auto number = [&](std::string_view name) -> std::optional<std::uint32_t> {
        const RegVariant value = RegReadValue(kHKeyLocalMachine, kKey, name);
        if (const auto* n = std::get_if<std::int32_t>(&value)) {
            return static_cast<std::uint32_t>(*n);
        }
        return std::nullopt;
    };
    return OsVersionRecordFromRegistry(text("CurrentVersion"), text("CurrentBuildNumber"),
                                       text("CSDVersion"), number("CurrentMajorVersionNumber"),
                                       number("CurrentMinorVersionNumber"));
#endif
}

std::string OSVersionText() {
    const std::optional<OsVersionRecord> record = SystemOsVersionRecord();
    // Reads the host only when no record exists, which avoids file reads and uname when a record
    // is present.
    return record ? OSVersionText(*record) : HostOSVersionText(ReadHostSystem());
}

}  // namespace zantrix
