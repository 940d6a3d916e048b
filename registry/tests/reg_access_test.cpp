// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "platform/winreg/registry_store.h"
#include "registry/reg_access.h"
#include "registry/tests/fixture_registry.h"

namespace zantrix {
namespace {

// One row of the table: the name gtest shows for it, the root as its predefined-key number, the
// key path, the value name, and the variant RegReadValue must give back.
struct ReadCase {
    const char* name;
    std::uint32_t root;
    std::string path;
    std::string value;
    RegVariant expected;
};

class RegReadValueTable : public ::testing::TestWithParam<ReadCase> {};

// The fixture is made inside the test body, so each row reads a freshly written registry and
// nothing one row does can reach the next.
TEST_P(RegReadValueTable, ReadsTextsAndNumbersOnly) {
    const testing::FixtureRegistry registry;
    const ReadCase& c = GetParam();
    EXPECT_EQ(RegReadValue(c.root, c.path, c.value), c.expected);
}

const std::string kNone;  // the empty text every other case gives

// Worked rows: "short_dword" holds the bytes 01,02, read low byte first as 0x0201; "unterminated"
// holds 61,00,62,00 with no closing NUL and still gives "ab"; "inner_nul" stops at its first NUL
// and gives "a"; 0xdeadbeef exceeds the int32 range, so the expected number is the same bits read
// as a negative value. "keyOnlyThroughSubKeys" gives empty because "x" lives in Grandchild, not in
// child b. ".DEFAULT" matches the hive's ".Default", as "SOFTWARE\\test" matches "Software\\Test".
// A root outside the four the fixture points at its hives reads empty.
INSTANTIATE_TEST_SUITE_P(
    Prefix, RegReadValueTable,
    ::testing::Values(
        ReadCase{"string", kHKeyLocalMachine, "Software\\Test", "text", std::string("hello")},
        ReadCase{"defaultValue", kHKeyLocalMachine, "Software\\Test", "", std::string("default")},
        ReadCase{"caseInsensitive", kHKeyLocalMachine, "SOFTWARE\\test", "TEXT",
                 std::string("hello")},
        ReadCase{"escapes", kHKeyLocalMachine, "Software\\Test", "escaped",
                 std::string("tab\there \"quoted\" caf\xc3\xa9 \xf0\x9f\x98\x80")},
        ReadCase{"upToFirstNul", kHKeyLocalMachine, "Software\\Test", "inner_nul",
                 std::string("a")},
        ReadCase{"emptyString", kHKeyLocalMachine, "Software\\Test", "empty", kNone},
        ReadCase{"number", kHKeyLocalMachine, "Software\\Test", "dword",
                 std::int32_t(static_cast<std::int32_t>(0xdeadbeef))},
        ReadCase{"shortNumber", kHKeyLocalMachine, "Software\\Test", "short_dword",
                 std::int32_t(0x0201)},
        ReadCase{"stringWithoutNulKeepsItsLastCharacter", kHKeyLocalMachine, "Software\\Test",
                 "unterminated", std::string("ab")},
        ReadCase{"expandable", kHKeyLocalMachine, "Software\\Test", "expand", kNone},
        ReadCase{"multi", kHKeyLocalMachine, "Software\\Test", "multi", kNone},
        ReadCase{"binary", kHKeyLocalMachine, "Software\\Test", "bin", kNone},
        ReadCase{"bigEndian", kHKeyLocalMachine, "Software\\Test", "big", kNone},
        ReadCase{"missingValue", kHKeyLocalMachine, "Software\\Test", "nope", kNone},
        ReadCase{"missingKey", kHKeyLocalMachine, "Software\\Nope", "text", kNone},
        ReadCase{"keyOnlyThroughSubKeys", kHKeyLocalMachine, "Software\\Test\\child b", "x", kNone},
        ReadCase{"programFiles", kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                 "ProgramFilesDir", std::string("C:\\Program Files")},
        ReadCase{"classesRoot", kHKeyClassesRoot, "txtfile\\shell\\open\\command", "",
                 std::string("\"C:\\windows\\system32\\notepad.exe\" \"%1\"")},
        ReadCase{"currentUser", kHKeyCurrentUser, "Control Panel\\International", "sLanguage",
                 std::string("DEU")},
        ReadCase{"usersDefault", kHKeyUsers, ".DEFAULT\\Control Panel\\International", "Locale",
                 std::string("00000409")},
        ReadCase{"usersCurrent", kHKeyUsers, "S-1-5-21-0-0-0-1000\\Software\\Test", "text",
                 std::string("user")},
        ReadCase{"unknownRoot", 0x80000005u, "Software\\Test", "text", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// Without a Wine prefix (Linux only) the stand-in reads nothing and creates nothing.
TEST(RegReadValueTest, WithoutAPrefixEverythingReadsEmpty) {
    const testing::NoPrefix none;
    // The expected value is built as a RegVariant holding a std::string, so an empty number or any
    // other alternative would not compare equal.
    EXPECT_EQ(RegReadValue(kHKeyLocalMachine, "Software\\Test", "text"), RegVariant(std::string()));
    EXPECT_FALSE(std::filesystem::exists(none.Missing()));
}
#endif

}  // namespace
}  // namespace zantrix
