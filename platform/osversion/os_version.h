// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zantrix {

// The operating-system version record as Windows reports it.
struct OsVersionRecord {
    std::uint32_t PlatformId = 0;  // 0 Win32s, 1 Windows 9x, 2 Windows NT
    std::uint32_t MajorVersion = 0;
    std::uint32_t MinorVersion = 0;
    std::uint32_t BuildNumber = 0;
    std::string CSDVersion;  // the service-pack text
    friend bool operator==(const OsVersionRecord&, const OsVersionRecord&) = default;
};

// The operating-system line of a version record: "Win32s on Windows 3.1", or name, ", ", service
// pack up to its first NUL, ", build ", build number for platforms 1 and 2, the name chosen by
// platform and version number (empty when none fits); empty for any other platform.
std::string OSVersionText(const OsVersionRecord& record);

// The record that the values of a Windows NT "CurrentVersion" registry key describe:
// "CurrentVersion" ("6.1"), "CurrentBuildNumber" ("7601") and "CSDVersion" ("Service Pack 1").
// Where the key also holds the numbers "CurrentMajorVersionNumber" and
// "CurrentMinorVersionNumber" (Windows 10 and later), they give the version. Nothing when there
// are no such numbers and the version is not "major.minor".
std::optional<OsVersionRecord> OsVersionRecordFromRegistry(
    std::string_view currentVersion, std::string_view currentBuildNumber,
    std::string_view csdVersion, std::optional<std::uint32_t> majorVersionNumber = std::nullopt,
    std::optional<std::uint32_t> minorVersionNumber = std::nullopt);

#ifdef _WIN32
// The version record of the running Windows, from RtlGetVersion: GetVersionExW reports 6.2 to a
// program without a manifest that declares newer versions, whatever the system is.
std::optional<OsVersionRecord> RunningWindowsVersion();
#endif

}  // namespace zantrix
