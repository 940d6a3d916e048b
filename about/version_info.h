// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/osversion/os_version.h"      // OsVersionRecord, OSVersionText
#include "platform/winfiles/windows_folders.h"  // GetWindowsDir, GetSystemDir

namespace zantrix {

// What the version resource and the file times of one file tell. Text fields are UTF-8 and
// empty unless ReadFileVersion fills them; the times are local wall-clock times.
struct FileVersionRecord {
    std::string Comments;
    std::string CompanyName;
    std::string FileDescription;
    std::string FileVersion;  // from the fixed block: four numbers joined by "."
    std::string InternalName;
    std::string LegalCopyright;
    std::string LegalTrademarks;
    std::string OriginalFileName;
    std::string ProductName;
    std::string ProductVersion;  // from the fixed block, like FileVersion
    std::string PrivateBuild;
    std::string SpecialBuild;
    std::string FileFlags;    // "Debug PreRel " and so on, each word with a blank after it
    std::string FileOS;       // "NT-Win32", ...
    std::string FileType;     // "Application", "DLL", ...
    std::string FileSubtype;  // driver and font kinds only
    std::string Summary;      // FileVersion + " (type: " + FileType + ")", or the not-found text
    std::string Label;
    std::optional<std::chrono::local_seconds> DateCreated;  // where the file system keeps it
    std::optional<std::chrono::local_seconds> DateLastAccessed;
    std::optional<std::chrono::local_seconds> DateLastModified;
    friend bool operator==(const FileVersionRecord&, const FileVersionRecord&) = default;
};

// The version record of a file named by a Windows path (or a native absolute one), read from
// the given Wine prefix. A file that a search with ordinary attributes does not find gives only
// the Summary "File <path> not found!"; a file without version data gives an empty record; one
// without a translation table gives the fields of the fixed block (version numbers, flags, OS,
// type and subtype) and nothing else.
FileVersionRecord ReadFileVersion(std::string_view path,
                                  const std::optional<std::filesystem::path>& prefix);

// The same in the current Wine prefix.
FileVersionRecord ReadFileVersion(std::string_view path);

// The string value name of the string table with the language key ("040904E4") in version data;
// empty when it is not there. Long values are returned whole.
std::string QueryVersionString(std::span<const std::uint8_t> block, std::string_view key,
                               std::string_view name);

// The key of a translation entry: language and code page as eight upper-case hexadecimal digits,
// language first ("000704B0").
std::string LanguageKey(std::uint16_t language, std::uint16_t codePage);

constexpr std::uint16_t HiWord(std::uint32_t value) {
    return static_cast<std::uint16_t>(value >> 16);
}
constexpr std::uint16_t LoWord(std::uint32_t value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

// The words of the fixed block's codes.
std::string FileFlagsText(std::uint32_t flags);
std::string FileOSText(std::uint32_t os);
std::string FileTypeText(std::uint32_t type);
std::string FileSubtypeText(std::uint32_t type, std::uint32_t subtype);

// The host system, for computers that have no Windows version record to offer.
struct HostSystem {
    std::string name;           // the distribution's name, or the kernel's name
    std::string kernelRelease;  // "6.1.0-18-amd64"
    std::uint32_t build = 0;    // the kernel's build count ("#1 SMP ..." gives 1)
};

// The host system from the text of an os-release file and the kernel's uname fields.
HostSystem DescribeHost(std::string_view osRelease, std::string_view kernelName,
                        std::string_view kernelRelease, std::string_view kernelVersion);

// The host system of this computer (/etc/os-release, else /usr/lib/os-release, and uname).
HostSystem ReadHostSystem();

// The host in the form of the operating-system line: name, ", kernel ", release, ", build ", N.
std::string HostOSVersionText(const HostSystem& host);

// The Windows version record of this computer: the system's own on Windows; elsewhere the one
// that the Wine prefix's "Software\Microsoft\Windows NT\CurrentVersion" key describes, and
// nothing without a prefix or without a readable version there.
std::optional<OsVersionRecord> SystemOsVersionRecord();

// The operating-system line of this computer: OSVersionText of the record where there is one,
// otherwise a description of the host system in the same form (an empty line would help no
// support request).
std::string OSVersionText(const std::optional<OsVersionRecord>& record, const HostSystem& host);
std::string OSVersionText();

}  // namespace zantrix
