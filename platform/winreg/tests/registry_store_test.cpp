// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/winreg/registry_store.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The machine hive, written as system.reg in each test's prefix. Key paths in this file format
// carry every backslash doubled, so the C++ literal needs four. The value "where" is stored only
// under Software\Classes\Wow6432Node\CLSID, and the key marked #link carries a hex(6)
// SymbolicLinkValue.
const std::string kSystem =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Classes\\\\.txt] 1797118000\n"
    "#time=1dd8a903de81368\n"
    "@=\"txtfile\"\n"
    "\n"
    "[Software\\\\Classes\\\\Wow6432Node\\\\CLSID] 1797118000\n"
    "#time=1dd8a903de81368\n"
    "\"where\"=\"32-bit view\"\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Classes] 1797118000\n"
    "#time=1dd8a903de81368\n"
    "#link\n"
    "\"SymbolicLinkValue\"=hex(6):5c,00,52,00,65,00,67,00,69,00,73,00,74,00,72,00,79,\\\n"
    "  00,5c,00,4d,00,61,00,63,00,68,00,69,00,6e,00,65,00,5c,00,53,00,6f,00,66,00,\\\n"
    "  74,00,77,00,61,00,72,00,65,00,5c,00,43,00,6c,00,61,00,73,00,73,00,65,00,73,\\\n"
    "  00,5c,00,57,00,6f,00,77,00,36,00,34,00,33,00,32,00,4e,00,6f,00,64,00,65,00\n";

// The current user's hive, written as user.reg. The SID in its header is the name the tests expect
// HKEY_USERS to list. Its Locale value differs from kUserDefault's, so a test can tell which hive
// answered.
const std::string kUser =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Control Panel\\\\International] 1797118000\n"
    "#time=1dd8a903de81368\n"
    "\"Locale\"=\"00000407\"\n";

// The default user's hive, written as userdef.reg. Its Locale value of 00000409 tells it apart
// from the current user's 00000407.
const std::string kUserDefault =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\User\\\\.Default\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Control Panel\\\\International] 1797118000\n"
    "#time=1dd8a903de81368\n"
    "\"Locale\"=\"00000409\"\n";

// Builds the bytes a stored string is expected to read back as: each UTF-16 code unit in
// little-endian order, then a two-byte zero terminator. For example, u"ab" gives 61 00 62 00 00
// 00. The tests compare only .data, so the type of 1 is never checked.
RegistryValue Text(std::u16string_view text) {
    RegistryValue value{1, {}};
    for (const char16_t c : text) {
        // Low byte first. For u'A' (0x0041) this pushes 0x41 and then 0x00.
        value.data.push_back(static_cast<std::uint8_t>(c));
        value.data.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    value.data.push_back(0);
    value.data.push_back(0);
    return value;
}

// Each test gets a fresh temporary folder holding the three hives, and WINEPREFIX points the
// registry store at it.
class RegistryStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(prefix_.Path() / "system.reg", kSystem);
        WriteBytes(prefix_.Path() / "user.reg", kUser);
        WriteBytes(prefix_.Path() / "userdef.reg", kUserDefault);
        ::setenv("WINEPREFIX", prefix_.Path().c_str(), 1);
    }
    // Clears the variable so that a later test does not inherit a path to the folder that prefix_
    // removes.
    void TearDown() override { ::unsetenv("WINEPREFIX"); }

    // Opens the key with query rights and reads one value. Failures are reported through EXPECT
    // with the path and name rather than ending the test, so a miss returns an empty value that
    // then fails the caller's data comparison.
    static RegistryValue Query(std::uint32_t root, std::string_view path, std::string_view name) {
        RegistryKey key;
        RegistryValue value;
        EXPECT_EQ(key.Open(root, path, kKeyQueryValue), kRegSuccess) << path;
        EXPECT_EQ(key.QueryValue(name, value), kRegSuccess) << path << " " << name;
        return value;
    }

    TempFolder prefix_;
};

// Key paths, value names and the .Default user are looked up without regard to case (SOFTWARE,
// .TXT, locale, .default). HKEY_CLASSES_ROOT reads the machine hive's Software\Classes.
TEST_F(RegistryStoreTest, EachRootReadsItsHive) {
    EXPECT_EQ(Query(kHKeyLocalMachine, "SOFTWARE\\Classes\\.txt", "").data, Text(u"txtfile").data);
    EXPECT_EQ(Query(kHKeyClassesRoot, ".TXT", "").data, Text(u"txtfile").data);
    EXPECT_EQ(Query(kHKeyCurrentUser, "Control Panel\\International", "locale").data,
              Text(u"00000407").data);
    EXPECT_EQ(Query(kHKeyUsers, "S-1-5-21-0-0-0-1000\\Control Panel\\International", "Locale").data,
              Text(u"00000407").data);
    EXPECT_EQ(Query(kHKeyUsers, ".default\\Control Panel\\International", "Locale").data,
              Text(u"00000409").data);
}

// HKEY_USERS lists exactly the default user, with its stored casing, and the SID from user.reg, in
// that order. No other SID opens, and neither the root nor .Default can be changed or deleted.
TEST_F(RegistryStoreTest, UsersRootListsTheDefaultUserAndTheCurrentUser) {
    RegistryKey users;
    ASSERT_EQ(users.Open(kHKeyUsers, "", kKeyEnumerateSubKeys), kRegSuccess);
    std::vector<std::string> names;
    EXPECT_EQ(users.SubKeyNames(names), kRegSuccess);
    EXPECT_EQ(names, (std::vector<std::string>{".Default", "S-1-5-21-0-0-0-1000"}));
    EXPECT_EQ(users.SetValue("x", Text(u"y")), kRegAccessDenied);
    RegistryKey other;
    EXPECT_EQ(other.Open(kHKeyUsers, "S-1-5-18", kKeyQueryValue), kRegFileNotFound);
    EXPECT_EQ(RegistryDeleteKey(kHKeyUsers, ".Default"), kRegAccessDenied);
}

// A key created under HKEY_CLASSES_ROOT lands in the machine hive's Software\Classes. It becomes
// visible through HKEY_LOCAL_MACHINE and is written to system.reg.
TEST_F(RegistryStoreTest, ClassesRootWritesIntoTheLocalMachinesClasses) {
    RegistryKey key;
    ASSERT_EQ(key.Create(kHKeyClassesRoot, "AppDoc\\shell\\open\\command"), kRegSuccess);
    EXPECT_EQ(key.SetValue("", Text(u"\"C:\\app.exe\" \"%1\"")), kRegSuccess);
    key.Close();
    EXPECT_EQ(Query(kHKeyLocalMachine, "Software\\Classes\\AppDoc\\shell\\open\\command", "").data,
              Text(u"\"C:\\app.exe\" \"%1\"").data);
    // Checks the file on disk for the new key's header, with backslashes doubled and followed by a
    // space, as in kSystem.
    EXPECT_NE(ReadBytes(prefix_.Path() / "system.reg")
                  .find("[Software\\\\Classes\\\\AppDoc\\\\shell\\\\open\\\\command] "),
              std::string::npos);
    EXPECT_EQ(RegistryDeleteKey(kHKeyClassesRoot, ""), kRegAccessDenied);
    // Deletion does not recurse: a key that still has sub-keys is refused, while the deepest key
    // deletes. AppDoc and its intermediate keys stay behind.
    EXPECT_EQ(RegistryDeleteKey(kHKeyClassesRoot, "AppDoc"), kRegAccessDenied);  // has sub-keys
    EXPECT_EQ(RegistryDeleteKey(kHKeyClassesRoot, "AppDoc\\shell\\open\\command"), kRegSuccess);
}

// "where" exists only under Software\Classes\Wow6432Node\CLSID, so finding it by this path
// requires the store to follow the #link key.
TEST_F(RegistryStoreTest, LinkedKeysLeadToTheirTargets) {
    EXPECT_EQ(Query(kHKeyLocalMachine, "Software\\Wow6432Node\\Classes\\CLSID", "where").data,
              Text(u"32-bit view").data);
}

// The same vector is reused, so the expectations rely on SubKeyNames and ValueNames replacing its
// contents rather than appending to them.
TEST_F(RegistryStoreTest, EnumeratesValuesAndSubKeys) {
    RegistryKey key;
    ASSERT_EQ(key.Open(kHKeyLocalMachine, "Software\\Classes", kKeyReadWrite), kRegSuccess);
    std::vector<std::string> names;
    EXPECT_EQ(key.SubKeyNames(names), kRegSuccess);
    EXPECT_EQ(names, (std::vector<std::string>{".txt", "Wow6432Node"}));
    EXPECT_EQ(key.ValueNames(names), kRegSuccess);
    EXPECT_TRUE(names.empty());
    // Open on a key that is already open moves it to another root and path. A default value is
    // listed under the empty name.
    ASSERT_EQ(key.Open(kHKeyClassesRoot, ".txt", kKeyQueryValue), kRegSuccess);
    EXPECT_EQ(key.ValueNames(names), kRegSuccess);
    EXPECT_EQ(names, std::vector<std::string>{""});
}

// A handle created before its key is deleted answers kRegKeyDeleted. A failed Open also leaves the
// handle closed.
TEST_F(RegistryStoreTest, KeyDeletedWhileOpenAnswersSo) {
    RegistryKey key;
    ASSERT_EQ(key.Create(kHKeyCurrentUser, "Software\\Vendor"), kRegSuccess);
    EXPECT_EQ(RegistryDeleteKey(kHKeyCurrentUser, "Software\\Vendor"), kRegSuccess);
    RegistryValue value;
    EXPECT_EQ(key.QueryValue("x", value), kRegKeyDeleted);
    EXPECT_EQ(key.SetValue("x", Text(u"y")), kRegKeyDeleted);
    EXPECT_EQ(key.Open(kHKeyCurrentUser, "Software\\Vendor", kKeyQueryValue), kRegFileNotFound);
    EXPECT_FALSE(key.IsOpen());
}

// Open, Create and RegistryDeleteKey reject each of these root values in the same way.
TEST_F(RegistryStoreTest, UnknownRootKeysAreInvalidHandles) {
    RegistryKey key;
    for (const std::uint32_t root : {0u, 0x80000004u, 0x80000005u, 0x7FFFFFFFu}) {
        EXPECT_EQ(key.Open(root, "Software", kKeyQueryValue), kRegInvalidHandle);
        EXPECT_EQ(key.Create(root, "Software"), kRegInvalidHandle);
        EXPECT_EQ(RegistryDeleteKey(root, "Software"), kRegInvalidHandle);
    }
}

// Create reports a missing hive file as not found instead of writing a new one.
TEST_F(RegistryStoreTest, MissingHiveIsNeverCreated) {
    std::filesystem::remove(prefix_.Path() / "user.reg");
    RegistryKey key;
    EXPECT_EQ(key.Create(kHKeyCurrentUser, "Software\\Vendor"), kRegFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(prefix_.Path() / "user.reg"));
}

// Runs outside the fixture and points WINEPREFIX at a folder that does not exist. No call may
// create that folder. Only EXPECTs are used, so the variable is always unset at the end.
TEST(RegistryStoreNoPrefixTest, WithoutAPrefixNothingOpensAndNothingIsCreated) {
    TempFolder home;
    const auto missing = home.Path() / "no-prefix";
    ::setenv("WINEPREFIX", missing.c_str(), 1);
    RegistryKey key;
    EXPECT_EQ(key.Open(kHKeyLocalMachine, "", kKeyQueryValue), kRegFileNotFound);
    EXPECT_EQ(key.Create(kHKeyCurrentUser, "Software\\Vendor"), kRegFileNotFound);
    EXPECT_EQ(RegistryDeleteKey(kHKeyCurrentUser, "Software"), kRegFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(missing));
    ::unsetenv("WINEPREFIX");
}

}  // namespace
}  // namespace zantrix
