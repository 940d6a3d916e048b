// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/osversion/os_version.h"

#include <charconv>

#ifdef _WIN32
#include <windows.h>

#include "platform/utf/utf.h"
#endif

namespace zantrix {

namespace {

// Succeeds only if all of the text is digits that fit in 32 bits. Empty text, a sign, spaces or
// trailing characters all fail, and out may then be left unchanged.
bool ParseNumber(std::string_view text, std::uint32_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The first build of Windows 11, which still reports itself as version 10.0.
constexpr std::uint32_t kFirstWindows11Build = 22000;

// The name of a Windows NT version; empty for one without a name here (5.2, for example).
std::string WindowsNtName(const OsVersionRecord& record) {
    struct Name {
        std::uint32_t major;
        std::uint32_t minor;
        const char* name;
    };
    // Looked up by exact major and minor version. Pairs missing from the table give an empty name.
    static constexpr Name kNames[] = {
        {3, 51, "Windows NT 3.51"}, {4, 0, "Windows NT 4.0"},
        {5, 0, "Windows 2000"},     {5, 1, "Windows XP / .NET Server"},
        {6, 0, "Windows Vista"},    {6, 1, "Windows 7"},
        {6, 2, "Windows 8"},        {6, 3, "Windows 8.1"},
        {10, 0, "Windows 10"},
    };
    // Checked before the table, where 10.0 would otherwise match "Windows 10".
    if (record.MajorVersion == 10 && record.MinorVersion == 0 &&
        record.BuildNumber >= kFirstWindows11Build) {
        return "Windows 11";
    }
    for (const Name& n : kNames) {
        if (n.major == record.MajorVersion && n.minor == record.MinorVersion) {
            return n.name;
        }
    }
    return {};
}

}  // namespace

// Example: platform 2, version 10.0, build 22631 and an empty CSDVersion give "Windows 11, , build
// 22631". The name and service-pack parts may be empty, but the commas stay.
std::string OSVersionText(const OsVersionRecord& record) {
    std::string name;
    switch (record.PlatformId) {
        case 0:
            return "Win32s on Windows 3.1";
        case 1:
            // Minor versions other than 0, 10 and 90 leave the name empty, and the text is still
            // built.
            if (record.MinorVersion == 0) {
                name = "Windows 95";
            } else if (record.MinorVersion == 10) {
                name = "Windows 98";
            } else if (record.MinorVersion == 90) {
                name = "Windows Me";
            }
            break;
        case 2:
            name = WindowsNtName(record);
            break;
        // Unknown platform ids give an empty string rather than a partial description.
        default:
            return {};
    }
    // CSDVersion is cut at its first NUL, so any padding after it is dropped.
    const std::string_view servicePack(record.CSDVersion.data(),
                                       record.CSDVersion.find('\0') == std::string::npos
                                           ? record.CSDVersion.size()
                                           : record.CSDVersion.find('\0'));
    return name + ", " + std::string(servicePack) + ", build " + std::to_string(record.BuildNumber);
}

// PlatformId is always 2. Example: "6.1" parses as major 6 and minor 1, while "10" has no dot and
// gives nullopt unless both numbers are supplied.
std::optional<OsVersionRecord> OsVersionRecordFromRegistry(
    std::string_view currentVersion, std::string_view currentBuildNumber,
    std::string_view csdVersion, std::optional<std::uint32_t> majorVersionNumber,
    std::optional<std::uint32_t> minorVersionNumber) {
    const std::size_t dot = currentVersion.find('.');
    OsVersionRecord record;
    record.PlatformId = 2;
    if (majorVersionNumber && minorVersionNumber) {
        // Windows 10 and later keep "CurrentVersion" at "6.3" for old programs; these two
        // numbers hold the version Windows itself reports.
        record.MajorVersion = *majorVersionNumber;
        record.MinorVersion = *minorVersionNumber;
    } else if (dot == std::string_view::npos ||
               !ParseNumber(currentVersion.substr(0, dot), record.MajorVersion) ||
               !ParseNumber(currentVersion.substr(dot + 1), record.MinorVersion)) {
        return std::nullopt;
    }
    // A build number that is missing or not numeric becomes 0 instead of failing the whole record.
    if (!ParseNumber(currentBuildNumber, record.BuildNumber)) {
        record.BuildNumber = 0;
    }
    record.CSDVersion = csdVersion;
    return record;
}

#ifdef _WIN32
// Looked up at run time from the already loaded ntdll. A return value of 0 means success; anything
// else gives nullopt.
std::optional<OsVersionRecord> RunningWindowsVersion() {
    // RtlGetVersion has no import library entry for programs; ntdll is loaded in every process.
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto rtlGetVersion =
        ntdll ? reinterpret_cast<RtlGetVersionFunction>(
                    reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (rtlGetVersion == nullptr || rtlGetVersion(&info) != 0) {
        return std::nullopt;
    }
    OsVersionRecord record;
    record.PlatformId = info.dwPlatformId;
    record.MajorVersion = info.dwMajorVersion;
    record.MinorVersion = info.dwMinorVersion;
    record.BuildNumber = info.dwBuildNumber;
    // WCHAR is 16 bits on Windows, so szCSDVersion can be read as NUL-terminated UTF-16.
    record.CSDVersion = Utf16ToUtf8(reinterpret_cast<const char16_t*>(info.szCSDVersion));
    return record;
}
#endif

}  // namespace zantrix
