// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ostream>
#include <string>

#include "about/version_info.h"
#include "platform/winfiles/file_search.h"
#include "platform/winreg/registry_store.h"
#include "testsupport/test_prefix.h"

namespace zantrix {
namespace {

namespace fs = std::filesystem;

// Tests how file version records and operating system descriptions are built, using fixture
// programs copied into a throwaway prefix. A suite fixture fills one shared prefix and reads
// Windows paths through it. Parameterized cases cover each point where reading a record stops
// early. Separate tests check the word tables for the fixed block, the os-release and kernel
// parsing, and the choice between prefix registry values and the host's own description.
fs::path Fixture(const char* name) {
    return fs::path(ZANTRIX_PE_FIXTURES) / name;
}

// Every test in the suite shares one prefix, created once and freed once, so tests must only read
// the fixture files and not change them. The exception is the modification time set on mvLib.dll.
class ReadFileVersionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        prefix_ = new testing::TestPrefix();
        const std::string system = "windows/system32/";
        // The files are stored in mixed case while the tests ask for other spellings such as
        // APP.EXE and MVLIB.dll, so lookups must match names regardless of case.
        prefix_->CopyFile(Fixture("app.exe"), system + "App.exe");
        prefix_->CopyFile(Fixture("app32.exe"), system + "app32.exe");
        prefix_->CopyFile(Fixture("lib.dll"), system + "mvLib.dll");
        prefix_->CopyFile(Fixture("printer.drv"), system + "printer.drv");
        prefix_->CopyFile(Fixture("font.fot"), system + "font.fot");
        prefix_->CopyFile(Fixture("notrans.dll"), system + "notrans.dll");
        prefix_->CopyFile(Fixture("noversion.dll"), system + "noversion.dll");
        // This file holds the same bytes as App.exe; only its leading-dot name makes it "not
        // found" in the HiddenIsNotFound case.
        prefix_->CopyFile(Fixture("app.exe"), system + ".hidden.exe");
        // This is text rather than a program, so it exists but yields an empty record with no
        // summary.
        prefix_->WriteFile(system + "readme.txt", "not a program");
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    // Passing the prefix root directly keeps the tests away from any prefix on the host.
    static FileVersionRecord Read(const std::string& path) {
        return ReadFileVersion(path, prefix_->Root());
    }
    static testing::TestPrefix* prefix_;
};

testing::TestPrefix* ReadFileVersionTest::prefix_ = nullptr;

TEST_F(ReadFileVersionTest, ApplicationWithEveryField) {
    const FileVersionRecord r = Read("C:\\WINDOWS\\system32\\APP.EXE");
    EXPECT_EQ(r.Comments, "Fixture application");
    EXPECT_EQ(r.CompanyName, "Marvane Ger\xC3\xA4tebau");
    EXPECT_EQ(r.FileDescription, "Link budget fixture");
    EXPECT_EQ(r.FileVersion, "1.3.0.7");
    EXPECT_EQ(r.InternalName, "fixapp");
    EXPECT_EQ(r.LegalCopyright, "(c) Marvane");
    EXPECT_EQ(r.LegalTrademarks, "fixapp");
    EXPECT_EQ(r.OriginalFileName, "fixapp.exe");
    EXPECT_EQ(r.ProductName, "Fixture");
    EXPECT_EQ(r.ProductVersion, "1.3.0.0");
    EXPECT_EQ(r.PrivateBuild, "private");
    EXPECT_EQ(r.SpecialBuild, "special");
    // Each flag word carries its own trailing space, so the debug and prerelease bits give "Debug
    // PreRel " with a space at the end.
    EXPECT_EQ(r.FileFlags, "Debug PreRel ");
    EXPECT_EQ(r.FileOS, "NT-Win32");
    EXPECT_EQ(r.FileType, "Application");
    EXPECT_EQ(r.FileSubtype, "");
    EXPECT_EQ(r.Summary, "1.3.0.7 (type: Application)");
    EXPECT_EQ(r.Label, "label text");
    // The dates depend on when the fixtures were copied, so only their presence is checked.
    EXPECT_TRUE(r.DateLastAccessed);
    EXPECT_TRUE(r.DateLastModified);
    // The 32-bit build of the same script reads the same, dates aside.
    FileVersionRecord r32 = Read("C:\\windows\\system32\\app32.exe");
    // The copies were made at different moments, so the dates are copied across before comparing
    // every other field with operator==.
    r32.DateCreated = r.DateCreated;
    r32.DateLastAccessed = r.DateLastAccessed;
    r32.DateLastModified = r.DateLastModified;
    EXPECT_EQ(r32, r);
}

TEST_F(ReadFileVersionTest, LastWriteTimeInLocalTime) {
    const fs::path file = prefix_->DriveC() / "windows" / "system32" / "mvLib.dll";
    // The first entry (access time) is left unchanged by UTIME_OMIT. The second sets the
    // modification time to 1337299200 seconds after the epoch.
    const timespec times[2] = {{UTIME_OMIT, UTIME_OMIT}, {1'337'299'200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const FileVersionRecord r = Read("C:\\windows\\system32\\mvlib.dll");
    ASSERT_TRUE(r.DateLastModified);
    // Both sides go through ToLocalTime, so the check holds in any host time zone.
    EXPECT_EQ(*r.DateLastModified,
              ToLocalTime(std::chrono::system_clock::from_time_t(1'337'299'200)));
}

// One row of the parameterized table; the empty strings are the values expected for fields that
// were never filled.
struct RecordCase {
    const char* name;
    const char* path;
    const char* fileVersion;
    const char* fileOs;
    const char* fileType;
    const char* fileSubtype;
    const char* company;
    const char* summary;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const RecordCase& c) {
    return out << c.name;
}

class ReadFileVersionCases : public ReadFileVersionTest,
                             public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ReadFileVersionCases, Fields) {
    const RecordCase& c = GetParam();
    const FileVersionRecord r = Read(c.path);
    EXPECT_EQ(r.FileVersion, c.fileVersion);
    EXPECT_EQ(r.FileOS, c.fileOs);
    EXPECT_EQ(r.FileType, c.fileType);
    EXPECT_EQ(r.FileSubtype, c.fileSubtype);
    EXPECT_EQ(r.CompanyName, c.company);
    EXPECT_EQ(r.Summary, c.summary);
    // Only records that got past the translation table have a summary containing " (type: ". The
    // others must have stopped before the file times and string values were read.
    if (std::string(c.summary).find(" (type: ") == std::string::npos) {
        // Without a translation table (or without anything) no string or time is read.
        EXPECT_FALSE(r.DateLastModified);
        EXPECT_EQ(r.ProductName, "");
    }
}

// The Missing row surrounds its path with spaces and a CR LF, and its summary shows the trimmed
// path. The lambda names each test after its row, so row names must be unique and valid gtest
// names.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileVersionCases,
    ::testing::Values(
        RecordCase{"LanguageKeyStartingWithZero", "C:\\windows\\system32\\MVLIB.dll", "5.4.3.2",
                   "NT-Win32", "DLL", "", "Marvane", "5.4.3.2 (type: DLL)"},
        RecordCase{"PrinterDriver", "c:/windows/system32/printer.drv", "2.0.0.1", "NT-Win32",
                   "Device Driver", "Printer drv", "Marvane", "2.0.0.1 (type: Device Driver)"},
        RecordCase{"TrueTypeFont", "C:\\windows\\system32\\font.fot", "3.0.0.0", "DOS-Win16",
                   "Font", "TrueType Font", "", "3.0.0.0 (type: Font)"},
        RecordCase{"WithoutTranslation", "C:\\windows\\system32\\notrans.dll", "4.1.0.0",
                   "NT-Win32", "DLL", "", "", ""},
        RecordCase{"WithoutVersionResource", "C:\\windows\\system32\\noversion.dll", "", "", "", "",
                   "", ""},
        RecordCase{"NotAProgram", "C:\\windows\\system32\\readme.txt", "", "", "", "", "", ""},
        RecordCase{"Missing", "  C:\\windows\\system32\\cvirte.dll\r\n ", "", "", "", "", "",
                   "File C:\\windows\\system32\\cvirte.dll not found!"},
        RecordCase{"HiddenIsNotFound", "C:\\windows\\system32\\.hidden.exe", "", "", "", "", "",
                   "File C:\\windows\\system32\\.hidden.exe not found!"},
        RecordCase{"FolderIsNotFound", "C:\\windows\\system32", "", "", "", "", "",
                   "File C:\\windows\\system32 not found!"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no prefix there is no drive to map C: onto, so the path counts as missing. Every field
// other than the summary stays at its default.
TEST(ReadFileVersionWithoutPrefix, EveryWindowsPathIsMissing) {
    const FileVersionRecord r = ReadFileVersion("C:\\windows\\system32\\msi.dll", std::nullopt);
    FileVersionRecord expected;
    expected.Summary = "File C:\\windows\\system32\\msi.dll not found!";
    EXPECT_EQ(r, expected);
}

TEST(FixedBlockWords, FlagsOsTypesAndSubtypes) {
    // 0x3F sets all six known bits. 0x40 sets none of them, so it gives the empty string.
    EXPECT_EQ(FileFlagsText(0x3F), "Debug PreRel Patched Private Info Special ");
    EXPECT_EQ(FileFlagsText(0x00), "");
    EXPECT_EQ(FileFlagsText(0x40), "");
    EXPECT_EQ(FileOSText(0x00010004), "DOS-Win32");
    EXPECT_EQ(FileOSText(0x00020002), "OS/2-16 PM-16");
    EXPECT_EQ(FileOSText(0x00030003), "OS/2-16 PM-32");
    // The OS words match whole values only, so 0x00040000 without a low part is "Unknown".
    EXPECT_EQ(FileOSText(0x00040000), "Unknown");
    EXPECT_EQ(FileTypeText(5), "Virtual Device Driver");
    EXPECT_EQ(FileTypeText(6), "Unknown");
    EXPECT_EQ(FileTypeText(7), "Static-Link Library");
    EXPECT_EQ(FileTypeText(0), "Unknown");
    // Index 0 of the driver table reads "Unknown", while index 0 of the font table is empty.
    // Subtype 12 is past the driver table, and type 2 has no subtype words.
    EXPECT_EQ(FileSubtypeText(3, 0), "Unknown");
    EXPECT_EQ(FileSubtypeText(3, 11), "Versioned Printer drv");
    EXPECT_EQ(FileSubtypeText(3, 12), "");
    EXPECT_EQ(FileSubtypeText(4, 1), "Raster Font");
    EXPECT_EQ(FileSubtypeText(4, 0), "");
    EXPECT_EQ(FileSubtypeText(2, 1), "");
}

TEST(VersionWords, HiWordLoWordAndLanguageKey) {
    // 0xFFFE0001 splits into 0xFFFE = 65534 and 0x0001 = 1.
    EXPECT_EQ(HiWord(0xFFFE0001u), 65534);
    EXPECT_EQ(LoWord(0xFFFE0001u), 1);
    EXPECT_EQ(LanguageKey(0x0409, 0x04E4), "040904E4");
    // Each half is zero-padded to four uppercase hex digits, so 0x04b0 becomes "04B0".
    EXPECT_EQ(LanguageKey(0x0007, 0x04b0), "000704B0");
}

struct HostCase {
    const char* name;
    const char* osRelease;
    const char* kernelVersion;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const HostCase& c) {
    return out << c.name;
}

class HostDescriptions : public ::testing::TestWithParam<HostCase> {};

// The kernel name and release are fixed here, so only the os-release text and the kernel version
// change from row to row.
TEST_P(HostDescriptions, InTheFormOfTheOperatingSystemLine) {
    const HostCase& c = GetParam();
    EXPECT_EQ(
        HostOSVersionText(DescribeHost(c.osRelease, "Linux", "6.1.0-18-amd64", c.kernelVersion)),
        c.expected);
}

// The rows cover the name precedence and build parsing. PRETTY_NAME_EXTRA is skipped because the
// key must be followed directly by '='. A kernel version without a leading '#' keeps build 0.
INSTANTIATE_TEST_SUITE_P(
    Hosts, HostDescriptions,
    ::testing::Values(
        HostCase{"Debian",
                 "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                 "VERSION_ID=\"12\"\n",
                 "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)",
                 "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64, build 1"},
        HostCase{"NameAndVersion", "NAME=\"Fedora Linux\"\nVERSION=\"39 (Workstation Edition)\"\n",
                 "#12 SMP",
                 "Fedora Linux 39 (Workstation Edition), kernel 6.1.0-18-amd64, build 12"},
        HostCase{"SingleQuotes", "PRETTY_NAME='Alpine Linux v3.19'", "#1",
                 "Alpine Linux v3.19, kernel 6.1.0-18-amd64, build 1"},
        HostCase{"EscapedQuote", "PRETTY_NAME=\"A \\\"quoted\\\" name\"\r\n", "#1",
                 "A \"quoted\" name, kernel 6.1.0-18-amd64, build 1"},
        HostCase{"Unquoted", "PRETTY_NAME_EXTRA=no\nPRETTY_NAME=Plain\n", "#2",
                 "Plain, kernel 6.1.0-18-amd64, build 2"},
        HostCase{"NoOsRelease", "", "SMP without a count",
                 "Linux, kernel 6.1.0-18-amd64, build 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A registry record, when present, wins over the host. Its empty service pack string leaves the ",
// ," gap.
TEST(OsVersionText, RecordBeforeHost) {
    const HostSystem host{"Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64", 1};
    EXPECT_EQ(OSVersionText(OsVersionRecord{2, 5, 0, 2195, ""}, host),
              "Windows 2000, , build 2195");
    EXPECT_EQ(OSVersionText(std::nullopt, host),
              "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64, build 1");
}

// The test expects no registry record here, so both sides of the last comparison describe the
// host.
TEST(OsVersionText, ThisComputerWithoutAPrefixDescribesTheHost) {
    const testing::NoPrefix noPrefix;
    const HostSystem host = ReadHostSystem();
    EXPECT_FALSE(host.name.empty());
    EXPECT_FALSE(host.kernelRelease.empty());
    EXPECT_FALSE(SystemOsVersionRecord());
    EXPECT_EQ(OSVersionText(), HostOSVersionText(host));
}

TEST(OsVersionText, ThisComputerWithAPrefixReadsItsRegistry) {
    testing::TestPrefix prefix;
    prefix.Install();
    // A prefix without the version key still describes the host.
    EXPECT_EQ(OSVersionText(), HostOSVersionText(ReadHostSystem()));
    // The registry file is copied in after the prefix is installed, so the next read sees the
    // Windows 7 values it holds.
    fs::copy_file(fs::path(ZANTRIX_ABOUT_TEST_DATA) / "system.reg", prefix.Root() / "system.reg");
    const auto record = SystemOsVersionRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->PlatformId, 2u);
    EXPECT_EQ(record->MajorVersion, 6u);
    EXPECT_EQ(record->MinorVersion, 1u);
    EXPECT_EQ(record->BuildNumber, 7601u);
    EXPECT_EQ(record->CSDVersion, "Service Pack 1");
    EXPECT_EQ(OSVersionText(), "Windows 7, Service Pack 1, build 7601");

    // A prefix set to Windows 10, as Wine writes it: the version numbers beside "6.3".
    RegistryKey key;
    // The key is opened for writing so the test can overwrite the values that came from
    // system.reg.
    ASSERT_EQ(key.Open(kHKeyLocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion",
                       kKeyReadWrite),
              kRegSuccess);
    // Builds a value of type 1 as UTF-16 little-endian bytes with a terminating zero unit. For
    // example, u"6.3" becomes 8 bytes: '6',0,'.',0,'3',0,0,0.
    const auto text = [](std::u16string_view units) {
        RegistryValue value{1, {}};
        for (const char16_t c : std::u16string(units) + u'\0') {
            value.data.push_back(static_cast<std::uint8_t>(c & 0xFF));
            value.data.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        return value;
    };
    // Builds a type-4 value whose four little-endian bytes hold n in the lowest byte.
    const auto dword = [](std::uint8_t n) { return RegistryValue{4, {n, 0, 0, 0}}; };
    ASSERT_EQ(key.SetValue("CurrentVersion", text(u"6.3")), kRegSuccess);
    ASSERT_EQ(key.SetValue("CurrentBuildNumber", text(u"19045")), kRegSuccess);
    ASSERT_EQ(key.SetValue("CSDVersion", text(u"")), kRegSuccess);
    ASSERT_EQ(key.SetValue("CurrentMajorVersionNumber", dword(10)), kRegSuccess);
    ASSERT_EQ(key.SetValue("CurrentMinorVersionNumber", dword(0)), kRegSuccess);
    // The expected text shows the major and minor numbers taking precedence over the "6.3" in
    // CurrentVersion.
    EXPECT_EQ(OSVersionText(), "Windows 10, , build 19045");
}

}  // namespace
}  // namespace zantrix
