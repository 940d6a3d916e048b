// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/osversion/os_version.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zantrix {
namespace {

// One row of the table below: a label that becomes the test's name, the record passed to
// OSVersionText, and the exact text it must return.
struct OsCase {
    const char* name;
    OsVersionRecord record;
    const char* expected;
};

// gtest prints a parameter through this when a case fails; printing only the label names the
// failing row instead of dumping the record.
std::ostream& operator<<(std::ostream& out, const OsCase& c) {
    return out << c.name;
}

class OsVersionNames : public ::testing::TestWithParam<OsCase> {};

TEST_P(OsVersionNames, NameServicePackAndBuild) {
    EXPECT_EQ(OSVersionText(GetParam().record), GetParam().expected);
}

// The last argument turns each label into the test name's suffix, so labels must stay unique and
// be made of letters, digits and underscores. Rows near an edge pin the choice of name: major 10,
// minor 0 is "Windows 10" through build 21999 and "Windows 11" from 22000. A version with no name,
// such as 5.2 or 7.1, still gets both separators and the build. The service pack is built with an
// explicit length of 8 so that the NUL and the bytes after it stay in CSDVersion, yet the text
// stops at the NUL. Platform 3 gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Records, OsVersionNames,
    ::testing::Values(
        OsCase{"Win32s", {0, 3, 10, 1, "x"}, "Win32s on Windows 3.1"},
        OsCase{"Windows95", {1, 4, 0, 950, "A"}, "Windows 95, A, build 950"},
        OsCase{"Windows98", {1, 4, 10, 1998, ""}, "Windows 98, , build 1998"},
        OsCase{"WindowsMe", {1, 4, 90, 3000, " "}, "Windows Me,  , build 3000"},
        OsCase{"UnknownWindows9x", {1, 4, 3, 5, ""}, ", , build 5"},
        OsCase{"WindowsNt4",
               {2, 4, 0, 1381, "Service Pack 6"},
               "Windows NT 4.0, Service Pack 6, build 1381"},
        OsCase{"Windows2000",
               {2, 5, 0, 2195, "Service Pack 4"},
               "Windows 2000, Service Pack 4, build 2195"},
        OsCase{"WindowsXp",
               {2, 5, 1, 2600, "Service Pack 3"},
               "Windows XP / .NET Server, Service Pack 3, build 2600"},
        OsCase{"WindowsVista",
               {2, 6, 0, 6002, "Service Pack 2"},
               "Windows Vista, Service Pack 2, build 6002"},
        OsCase{
            "Windows7", {2, 6, 1, 7601, "Service Pack 1"}, "Windows 7, Service Pack 1, build 7601"},
        OsCase{"Windows8", {2, 6, 2, 9200, ""}, "Windows 8, , build 9200"},
        OsCase{"Windows81", {2, 6, 3, 9600, ""}, "Windows 8.1, , build 9600"},
        OsCase{"Windows10", {2, 10, 0, 19045, ""}, "Windows 10, , build 19045"},
        OsCase{"Windows10LastBuild", {2, 10, 0, 21999, ""}, "Windows 10, , build 21999"},
        OsCase{"Windows11", {2, 10, 0, 22000, ""}, "Windows 11, , build 22000"},
        OsCase{"MinorOneOnlyWithMajorFive", {2, 7, 1, 1, ""}, ", , build 1"},
        OsCase{"Version52HasNoName", {2, 5, 2, 3790, ""}, ", , build 3790"},
        OsCase{"WindowsNt351", {2, 3, 51, 1057, ""}, "Windows NT 3.51, , build 1057"},
        OsCase{"ServicePackUpToNul",
               {2, 5, 1, 2600, std::string("SP3\0junk", 8)},
               "Windows XP / .NET Server, SP3, build 2600"},
        OsCase{"OtherPlatform", {3, 10, 0, 1, "x"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the registry parser on the shapes of value it meets, including missing and malformed ones.
TEST(OsVersionFromRegistry, CurrentVersionValues) {
    // The values a Wine 8 prefix set to Windows 7 holds.
    const auto record = OsVersionRecordFromRegistry("6.1", "7601", "Service Pack 1");
    // ASSERT, not EXPECT, so the dereference on the next line never touches an empty optional.
    ASSERT_TRUE(record);
    EXPECT_EQ(OSVersionText(*record), "Windows 7, Service Pack 1, build 7601");
    EXPECT_EQ(OsVersionRecordFromRegistry("10.0", "19045", "")->MajorVersion, 10u);
    // Windows 10 and 11 keep "6.3" in CurrentVersion; the two numbers give the real version.
    const auto windows11 = OsVersionRecordFromRegistry("6.3", "22631", "", 10u, 0u);
    ASSERT_TRUE(windows11);
    // The numbers 10 and 0 override "6.3", and build 22631 is past 22000, so the name is Windows
    // 11.
    EXPECT_EQ(OSVersionText(*windows11), "Windows 11, , build 22631");
    // With both numbers present, an empty CurrentVersion no longer matters.
    EXPECT_EQ(OSVersionText(*OsVersionRecordFromRegistry("", "19045", "", 10u, 0u)),
              "Windows 10, , build 19045");
    // One number alone is no version: CurrentVersion stands.
    EXPECT_EQ(OsVersionRecordFromRegistry("6.3", "9600", "", 10u, std::nullopt)->MajorVersion, 6u);
    // A minor number without a major one cannot stand in for an empty CurrentVersion, so the
    // result is nothing.
    EXPECT_FALSE(OsVersionRecordFromRegistry("", "1", "", std::nullopt, 0u));
    // An unreadable build number leaves BuildNumber at 0, but the record is still returned.
    EXPECT_EQ(OsVersionRecordFromRegistry("6.1", "not a number", "")->BuildNumber, 0u);
    // Without a dot, "6" is not "major.minor", and no numbers are given, so the result is nothing.
    EXPECT_FALSE(OsVersionRecordFromRegistry("6", "7601", ""));
    EXPECT_FALSE(OsVersionRecordFromRegistry("", "", ""));
    EXPECT_FALSE(OsVersionRecordFromRegistry("6.x", "1", ""));
}

#ifdef _WIN32
// Reads a string value from the NT CurrentVersion key under HKLM. size is in bytes, as
// RegGetValueW expects, so the buffer holds 256 wide characters. A missing value, a value of
// another type or a value too long for the buffer all end up as nullopt.
std::optional<std::wstring> RegistryText(const wchar_t* name) {
    wchar_t buffer[256];
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion", name,
                     RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The wstring constructor stops at the first NUL in the buffer.
    return std::wstring(buffer);
}

// Reads a REG_DWORD from the same key. Where the value does not exist, nullopt is passed on to the
// parser as "no such number".
std::optional<std::uint32_t> RegistryNumber(const wchar_t* name) {
    DWORD number = 0;
    DWORD size = sizeof number;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion", name,
                     RRF_RT_REG_DWORD, nullptr, &number, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return number;
}

// Converts each wide character to one char; a missing value becomes an empty string, which the
// parser then judges like any other text.
std::string Ascii(const std::optional<std::wstring>& text) {
    return text ? std::string(text->begin(), text->end()) : std::string();
}

// The running system reports the version its own registry holds. Without a manifest,
// GetVersionExW would say 6.2, build 9200 on Windows 10 and 11 (and on Wine set to them, as
// scripts/build-windows sets its prefix).
TEST(RunningWindowsVersion, IsTheVersionTheRegistryHolds) {
    // The expected record is built by the same parser from the same five registry values, so the
    // test compares the two ways of learning the version, not a fixed version.
    const auto expected = OsVersionRecordFromRegistry(
        Ascii(RegistryText(L"CurrentVersion")), Ascii(RegistryText(L"CurrentBuildNumber")),
        Ascii(RegistryText(L"CSDVersion")), RegistryNumber(L"CurrentMajorVersionNumber"),
        RegistryNumber(L"CurrentMinorVersionNumber"));
    // If the registry holds no usable version, the test stops here rather than comparing against
    // nothing.
    ASSERT_TRUE(expected);
    const auto running = RunningWindowsVersion();
    ASSERT_TRUE(running);
    // Platform 2 is the Windows NT family, the only family that the registry path describes.
    EXPECT_EQ(running->PlatformId, 2u);
    EXPECT_EQ(running->MajorVersion, expected->MajorVersion);
    EXPECT_EQ(running->MinorVersion, expected->MinorVersion);
    EXPECT_EQ(running->BuildNumber, expected->BuildNumber);
    EXPECT_EQ(running->CSDVersion, expected->CSDVersion);
    EXPECT_NE(OSVersionText(*running), "");
}
#endif

}  // namespace
}  // namespace zantrix
