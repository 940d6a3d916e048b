// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/winreg/registry_store.h"
#include "registry/c_registry.h"
#include "registry/tests/fixture_registry.h"
#include "testsupport/child_process.h"
#include "testsupport/environment.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace zantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The source every Raise carries in these tests: the test executable's base name plus
// ".cRegistry". StartsEmptyWithNoRootKey checks it against ExecutableBaseName.
const std::string kSource = "registry_tests.cRegistry";

// The value as it is stored: its type and data bytes.
std::optional<RegistryValue> Stored(std::uint32_t root, const std::string& path,
                                    const std::string& name) {
    RegistryKey key;
    RegistryValue value;
    // Reads through RegistryKey directly, not through cRegistry, so the write tests see the exact
    // stored type and bytes rather than a converted value.
    if (key.Open(root, path, kKeyQueryValue) != kRegSuccess ||
        key.QueryValue(name, value) != kRegSuccess) {
        return std::nullopt;
    }
    return value;
}

Bytes Utf16(std::u16string_view text) {
    Bytes out;
    // Little-endian UTF-16 with a two-byte NUL terminator, the form text writes store: u"ab" gives
    // 61 00 62 00 00 00.
    for (const char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

void ExpectError(const std::function<void()>& action, std::int32_t number,
                 const std::string& description, const std::string& source = kSource) {
    try {
        action();
        // Reached only when nothing was thrown. An exception other than RegistryError is not
        // caught and fails the test on its own.
        ADD_FAILURE() << "no error raised; expected " << description;
    } catch (const RegistryError& error) {
        EXPECT_EQ(error.Number(), number);
        EXPECT_EQ(error.Source(), source);
        EXPECT_EQ(error.Description(), description);
    }
}

// ValueType and Default keep their initial 0 and empty values; callers set them where a test needs
// them.
cRegistry At(std::uint32_t root, const std::string& section, const std::string& value = "") {
    cRegistry reg;
    reg.ClassKey(root);
    reg.SectionKey(section);
    reg.ValueKey(value);
    return reg;
}

class CRegistryTest : public ::testing::Test {
  protected:
    // Every fixture test sees the variable for expansion. TearDown removes it so it does not carry
    // over into other tests.
    void SetUp() override { testing::SetVariable("ZANTRIX_TEST_VAR", "C:\\data"); }
    void TearDown() override { testing::UnsetVariable("ZANTRIX_TEST_VAR"); }
    // One per test; the tests below use its Snapshot, System and Path members.
    testing::FixtureRegistry registry_;
};

TEST(CRegistryInitialTest, StartsEmptyWithNoRootKey) {
    cRegistry reg;
    EXPECT_EQ(reg.ClassKey(), 0u);
    EXPECT_EQ(reg.SectionKey(), "");
    EXPECT_EQ(reg.ValueKey(), "");
    EXPECT_EQ(reg.Default(), RegVariant());
    EXPECT_EQ(reg.ValueType(), 0u);
    EXPECT_EQ(ExecutableBaseName() + ".cRegistry", kSource);
}

TEST_F(CRegistryTest, KeyExistsForKeysAndTheirAncestors) {
    EXPECT_TRUE(At(kHKeyLocalMachine, "Software\\Test").KeyExists());
    EXPECT_TRUE(At(kHKeyLocalMachine, "software\\TEST\\Child A").KeyExists());
    EXPECT_TRUE(At(kHKeyLocalMachine, "Software\\Test\\child b").KeyExists());
    // An empty section opens the root key itself.
    EXPECT_TRUE(At(kHKeyLocalMachine, "").KeyExists());
    EXPECT_TRUE(At(kHKeyClassesRoot, ".txt").KeyExists());
    EXPECT_FALSE(At(kHKeyLocalMachine, "Software\\Nope").KeyExists());
    // Root 0 never opens, whatever the section.
    EXPECT_FALSE(At(0, "Software\\Test").KeyExists());
}

struct ReadCase {
    const char* name;
    std::string value;
    RegVariant expected;
    std::uint32_t type;
};

class CRegistryRead : public CRegistryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CRegistryRead, ReturnsTheValueByTypeAndSetsValueType) {
    const ReadCase& c = GetParam();
    // Every read case uses the same key; only the value name changes.
    cRegistry reg = At(kHKeyLocalMachine, "Software\\Test", c.value);
    EXPECT_EQ(reg.Value(), c.expected);
    EXPECT_EQ(reg.ValueType(), c.type);
}

// Gives bytes 0 to n-1. Sequence(32) is the content of the test key's "bin" value.
Bytes Sequence(int n) {
    Bytes out;
    for (int i = 0; i < n; ++i) {
        out.push_back(static_cast<std::uint8_t>(i));
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, CRegistryRead,
    ::testing::Values(ReadCase{"text", "text", std::string("hello"), 1},
                      ReadCase{"defaultValue", "", std::string("default"), 1},
                      ReadCase{"empty", "empty", std::string(), 1},
                      ReadCase{"innerNulKept", "inner_nul",
                               std::string("a\0"
                                           "7",
                                           3),
                               1},
                      // A string stored without its terminator keeps all its characters.
                      ReadCase{"unterminated", "unterminated", std::string("ab"), 1},
                      ReadCase{"expanded", "expand",
                               std::string("C:\\data\\sub;%ZANTRIX_UNDEFINED_VAR%;100%"), 2},
                      ReadCase{"multiKeepsSeparators", "multi", std::string("a\0b\0", 4), 7},
                      ReadCase{"number", "dword",
                               std::int32_t(static_cast<std::int32_t>(0xdeadbeef)), 4},
                      ReadCase{"bigEndianSwapped", "big", std::int32_t(0x01020304), 5},
                      ReadCase{"binary", "bin", Sequence(32), 3},
                      ReadCase{"none", "none", Bytes{}, 0},
                      ReadCase{"qword", "qword", Bytes{1, 2, 3, 4, 5, 6, 7, 8}, 0xb}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CRegistryTest, MissingValueGivesDefaultAndKeepsValueType) {
    // A missing value in an existing key and a missing key both give Default and leave ValueType
    // at 3.
    for (const char* section : {"Software\\Test", "Software\\Nope"}) {
        cRegistry reg = At(kHKeyLocalMachine, section, "nope");
        reg.ValueType(3);
        reg.Default(std::string("fallback"));
        EXPECT_EQ(reg.Value(), RegVariant(std::string("fallback")));
        EXPECT_EQ(reg.ValueType(), 3u);
    }
    cRegistry reg = At(kHKeyLocalMachine, "Software\\Test", "nope");
    // With no Default set, a failed read gives the empty variant.
    EXPECT_EQ(reg.Value(), RegVariant());
}

TEST_F(CRegistryTest, ExpansionFindsVariablesWithoutRegardToCase) {
    cRegistry reg = At(kHKeyCurrentUser, "Software\\Test", "path");
    reg.ValueType(2);
    // The text contains "%...%" with a name between, so it is stored as type 2 and unexpanded. The
    // read below expands it and sets ValueType to the stored 2.
    reg.Value(std::string("%zantrix_test_var%\\x;%%;%"));
    EXPECT_EQ(reg.Value(), RegVariant(std::string("C:\\data\\x;%%;%")));
    EXPECT_EQ(reg.ValueType(), 2u);
}

struct WriteCase {
    const char* name;
    std::uint32_t value_type;
    RegVariant input;
    // The stored value's expected type and bytes.
    std::optional<RegistryValue> stored;  // nothing: no value is written
};

class CRegistryWrite : public CRegistryTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(CRegistryWrite, StoresByValueType) {
    const WriteCase& c = GetParam();
    // The write creates this key itself; no test code creates it first.
    cRegistry reg = At(kHKeyCurrentUser, "Software\\Vendor\\App", "v");
    reg.ValueType(c.value_type);
    reg.Value(c.input);
    const auto stored = Stored(kHKeyCurrentUser, "Software\\Vendor\\App", "v");
    ASSERT_EQ(stored.has_value(), c.stored.has_value());
    if (stored) {
        EXPECT_EQ(stored->type, c.stored->type);
        EXPECT_EQ(stored->data, c.stored->data);
    }
    // Writing never changes ValueType, even when the stored type differs from it.
    EXPECT_EQ(reg.ValueType(), c.value_type);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CRegistryWrite,
    ::testing::Values(
        WriteCase{"text", 1, std::string("plain"), RegistryValue{1, Utf16(u"plain")}},
        WriteCase{"variableMakesExpandable", 1, std::string("%TEMP%\\x"),
                  RegistryValue{2, Utf16(u"%TEMP%\\x")}},
        WriteCase{"oneCharacterBetween", 1, std::string("a%b%"), RegistryValue{2, Utf16(u"a%b%")}},
        WriteCase{"singlePercentStaysPlain", 1, std::string("100% sure"),
                  RegistryValue{1, Utf16(u"100% sure")}},
        WriteCase{"adjacentPercentsStayPlain", 1, std::string("50%% off"),
                  RegistryValue{1, Utf16(u"50%% off")}},
        WriteCase{"expandableWithoutVariableIsPlain", 2, std::string("no variable"),
                  RegistryValue{1, Utf16(u"no variable")}},
        WriteCase{"numberAsText", 1, std::int32_t(42), RegistryValue{1, Utf16(u"42")}},
        WriteCase{"booleanAsText", 1, true, RegistryValue{1, Utf16(u"True")}},
        WriteCase{"emptyAsText", 1, RegVariant(), RegistryValue{1, Utf16(u"")}},
        WriteCase{"utf8Text", 1, std::string("caf\xc3\xa9 \xf0\x9f\x98\x80"),
                  RegistryValue{1, Utf16(u"caf\u00e9 \U0001F600")}},
        WriteCase{"bytes", 3, Bytes{0, 1, 255}, RegistryValue{3, Bytes{0, 1, 255}}},
        WriteCase{"emptyBytes", 3, Bytes{}, RegistryValue{3, Bytes{}}},
        WriteCase{"long", 4, std::int32_t(0x12345678),
                  RegistryValue{4, Bytes{0x78, 0x56, 0x34, 0x12}}},
        WriteCase{"integerSignExtended", 4, std::int16_t(-2),
                  RegistryValue{4, Bytes{0xfe, 0xff, 0xff, 0xff}}},
        WriteCase{"bigEndianWrittenAsNumber", 5, std::int32_t(0x01020304),
                  RegistryValue{4, Bytes{4, 3, 2, 1}}},
        WriteCase{"textAsNumberWritesNothing", 4, std::string("42"), std::nullopt},
        WriteCase{"doubleAsNumberWritesNothing", 4, 2.5, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CRegistryTest, SkippedNumberWriteStillCountsAsTheLastValue) {
    // Root 0x80000001 prints as '-2147483647' in the expected message below.
    cRegistry reg = At(kHKeyCurrentUser, "Software\\Vendor", "n");
    reg.ValueType(4);
    // Nothing is stored, yet this text becomes the last value. The type-7 failure then names it
    // instead of "x".
    reg.Value(std::string("not a number"));
    reg.ValueType(7);
    ExpectError([&] { reg.Value(std::string("x")); }, cRegistry::kErrorValueNotWritten,
                "Failed to set registry value Key: '-2147483647',Section: 'Software\\Vendor',"
                "Key: 'n' to value: 'not a number'");
}

TEST_F(CRegistryTest, FailedWriteNamesThePreviousValue) {
    cRegistry reg = At(kHKeyLocalMachine, "Software\\Test", "text");
    reg.ValueType(1);
    reg.Value(std::string("first"));
    // Type 6 has no branch in the writer, so the write raises after the key is opened. The stored
    // value stays "first".
    reg.ValueType(6);
    ExpectError([&] { reg.Value(std::string("second")); }, cRegistry::kErrorValueNotWritten,
                "Failed to set registry value Key: '-2147483646',Section: 'Software\\Test',"
                "Key: 'text' to value: 'first'");
    EXPECT_EQ(Stored(kHKeyLocalMachine, "Software\\Test", "text")->data, Utf16(u"first"));
}

TEST_F(CRegistryTest, BinaryWriteOfAnythingButBytesRaisesWithoutDescriptionOfItsOwn) {
    cRegistry reg = At(kHKeyLocalMachine, "Software\\Test", "bin");
    reg.ValueType(3);
    // The source is the bare test executable name, without ".cRegistry". The existing "bin" bytes
    // are left as they were.
    ExpectError([&] { reg.Value(std::string("text")); }, cRegistry::kErrorKeyNotOpened,
                "Application-defined or object-defined error", "registry_tests");
    EXPECT_EQ(Stored(kHKeyLocalMachine, "Software\\Test", "bin")->data, Sequence(32));
}

TEST_F(CRegistryTest, WriteToAKeyThatCannotBeCreatedRaises) {
    // Root 0 cannot be created under, so the key step raises before any write. No earlier write
    // exists, so the value shows as ''.
    cRegistry reg = At(0, "Software\\Test", "v");
    reg.ValueType(1);
    ExpectError([&] { reg.Value(std::string("x")); }, cRegistry::kErrorKeyNotOpened,
                "Failed to set registry value Key: '0',Section: 'Software\\Test',Key: 'v' to "
                "value: ''");
}

TEST_F(CRegistryTest, CreatesAndDeletesKeys) {
    cRegistry reg = At(kHKeyCurrentUser, "Software\\Vendor\\App\\Settings");
    EXPECT_FALSE(reg.KeyExists());
    EXPECT_TRUE(reg.CreateKey());
    EXPECT_TRUE(reg.KeyExists());
    EXPECT_TRUE(reg.CreateKey());  // an existing key opens
    EXPECT_TRUE(reg.DeleteKey());
    EXPECT_FALSE(reg.KeyExists());
    // The parent created along with the child stays after the child is deleted.
    EXPECT_TRUE(At(kHKeyCurrentUser, "Software\\Vendor\\App").KeyExists());

    // Deleting the same key again fails, because it is now missing.
    ExpectError([&] { reg.DeleteKey(); }, cRegistry::kErrorKeyNotOpened,
                "Failed to delete registry Key: '-2147483647',Section: "
                "'Software\\Vendor\\App\\Settings");
    cRegistry parent = At(kHKeyLocalMachine, "Software\\Test");
    // Software\\Test has sub-keys, so deleting it fails.
    ExpectError([&] { parent.DeleteKey(); }, cRegistry::kErrorKeyNotOpened,
                "Failed to delete registry Key: '-2147483646',Section: 'Software\\Test");
    cRegistry nowhere = At(0, "Software\\X");
    // The create message names only the section, not the class key.
    ExpectError([&] { nowhere.CreateKey(); }, cRegistry::kErrorKeyNotOpened,
                "Failed to create registry Key: 'Software\\X");
}

TEST_F(CRegistryTest, DeletesValues) {
    cRegistry reg = At(kHKeyLocalMachine, "Software\\Test", "TEXT");
    // "TEXT" deletes the value "text". A second delete then finds the key but not the value, which
    // gives the second message rather than the open-failure one.
    EXPECT_TRUE(reg.DeleteValue());
    EXPECT_FALSE(Stored(kHKeyLocalMachine, "Software\\Test", "text").has_value());
    ExpectError([&] { reg.DeleteValue(); }, cRegistry::kErrorKeyNotOpened,
                "Failed to delete registry Key: '-2147483646',Section: 'Software\\Test',Key: "
                "'TEXT");
    cRegistry missing = At(kHKeyCurrentUser, "Software\\Nope", "x");
    // A missing key fails at the open step and gives the "for delete access" message.
    ExpectError([&] { missing.DeleteValue(); }, cRegistry::kErrorKeyNotOpened,
                "Failed to open key '-2147483647',Section: 'Software\\Nope' for delete access");
}

TEST_F(CRegistryTest, EnumeratesValuesAndSections) {
    // The outputs are seeded with stale contents to show that both methods reset them.
    std::vector<std::string> names{"stale"};
    long count = -1;
    EXPECT_TRUE(At(kHKeyLocalMachine, "Software\\Test").EnumerateValues(names, count));
    EXPECT_EQ(count, 14);
    ASSERT_EQ(names.size(), 14u);
    // The key's unnamed default value shows as an empty name in the list.
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "big");
    EXPECT_EQ(names[2], "bin");
    EXPECT_EQ(names.back(), "unterminated");

    EXPECT_TRUE(At(kHKeyLocalMachine, "Software\\Test").EnumerateSections(names, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Child A", "child b"}));
    EXPECT_TRUE(At(kHKeyLocalMachine, "Software").EnumerateSections(names, count));
    EXPECT_EQ(names, (std::vector<std::string>{"Classes", "Microsoft", "Test"}));

    // "Child A" exists but has no values or sub-keys, and "Nope" does not exist. Both give empty
    // outputs, a count of 0, and true.
    for (const char* missing : {"Software\\Nope", "Software\\Test\\Child A"}) {
        names = {"stale"};
        count = -1;
        EXPECT_TRUE(At(kHKeyLocalMachine, missing).EnumerateValues(names, count));
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(names.empty());
        names = {"stale"};
        EXPECT_TRUE(At(kHKeyLocalMachine, missing).EnumerateSections(names, count));
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(names.empty());
    }
}

std::string ClassText(std::uint32_t root, const std::string& path) {
    const auto value = Stored(root, path, "");
    if (!value || value->type != 1) {
        return "<missing>";
    }
    std::string text;  // the fixture's texts are ASCII
    // Takes the low byte of each UTF-16 unit until a NUL or the end of the data. A missing value
    // or one that is not type 1 gives "<missing>".
    for (std::size_t i = 0; i + 1 < value->data.size() && value->data[i] != 0; i += 2) {
        text.push_back(static_cast<char>(value->data[i]));
    }
    return text;
}

// Each association is written under the classes root and under SOFTWARE\Classes of the local
// machine; on the stand-in both are the same key, so both are read here.
void ExpectClassValue(const std::string& path, const std::string& text) {
    EXPECT_EQ(ClassText(kHKeyClassesRoot, path), text) << path;
    EXPECT_EQ(ClassText(kHKeyLocalMachine, "SOFTWARE\\Classes\\" + path), text) << path;
}

TEST_F(CRegistryTest, AssociationForAbcAndAppDoc) {
    cRegistry reg;
    // The path with surrounding spaces is trimmed and quoted. Only the required arguments are
    // passed, so only the open verb is written.
    reg.CreateEXEAssociation("  C:\\Program Files\\App\\app.exe ", "AppDoc", "App document", "abc");
    ExpectClassValue(".abc", "AppDoc");
    ExpectClassValue("AppDoc", "App document");
    ExpectClassValue("AppDoc\\shell\\open", "&Open");
    ExpectClassValue("AppDoc\\shell\\open\\command", "\"C:\\Program Files\\App\\app.exe\" \"%1\"");
    // No print flag and no icon index are given, so neither key is created.
    EXPECT_FALSE(At(kHKeyClassesRoot, "AppDoc\\shell\\print").KeyExists());
    EXPECT_FALSE(At(kHKeyClassesRoot, "AppDoc\\DefaultIcon").KeyExists());
    // After the call the object is left on local machine. Its section is the one the last
    // SetClassValue restored: the open verb's command key.
    EXPECT_EQ(reg.ClassKey(), kHKeyLocalMachine);
    EXPECT_EQ(reg.SectionKey(), "AppDoc\\shell\\open\\command");
}

TEST_F(CRegistryTest, AssociationWithEveryVerbAndAnIcon) {
    cRegistry reg;
    // Empty open, print and install texts fall back to their defaults, while "Ne&w" is used as
    // given. Icon index 2 adds a DefaultIcon value.
    reg.CreateEXEAssociation("\"C:\\app.exe\"", "AppDoc", "App document", "abc", "", true, "", true,
                             "Ne&w", true, "", 2);
    ExpectClassValue("AppDoc\\shell\\open", "&Open");
    ExpectClassValue("AppDoc\\shell\\print", "&Print");
    ExpectClassValue("AppDoc\\shell\\print\\command", "\"C:\\app.exe\" /p \"%1\"");
    ExpectClassValue("AppDoc\\shell\\add", "&Install abc");
    ExpectClassValue("AppDoc\\shell\\add\\command", "\"C:\\app.exe\" /a \"%1\"");
    ExpectClassValue("AppDoc\\shell\\new", "Ne&w");
    ExpectClassValue("AppDoc\\shell\\new\\command", "\"C:\\app.exe\" /n \"%1\"");
    ExpectClassValue("AppDoc\\DefaultIcon", "\"C:\\app.exe\",2");
}

TEST_F(CRegistryTest, AdditionalAssociationsComeInThreesAndNeedTheClass) {
    // The snapshots before and after show that neither failure writes anything.
    const std::string before = registry_.Snapshot();
    cRegistry reg;
    ExpectError(
        [&] {
            // Two items are not a multiple of three, so this fails before the class is looked up.
            reg.CreateAdditionalEXEAssociations("AppDoc", {"edit", "&Edit"});
        },
        cRegistry::kErrorItemsNotInThrees,
        "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected "
        "Name/Text/Command");
    ExpectError(
        [&] {
            // A full triple gets past the count check, but the class "AppDoc" is not registered
            // yet, so the call raises before writing.
            reg.CreateAdditionalEXEAssociations("AppDoc", {"edit", "&Edit", "x"});
        },
        cRegistry::kErrorClassNotDefined,
        "Error - attempt to create additional associations before class defined.");
    EXPECT_EQ(registry_.Snapshot(), before);
}

TEST_F(CRegistryTest, AdditionalAssociationsFollowTheClass) {
    cRegistry reg;
    reg.CreateEXEAssociation("C:\\app.exe", "AppDoc", "App document", "abc");
    reg.CreateAdditionalEXEAssociations(
        "AppDoc", {"edit", "&Edit", "\"C:\\app.exe\" /e \"%1\"", "view", "&View", "viewer.exe"});
    ExpectClassValue("AppDoc\\shell\\edit", "&Edit");
    ExpectClassValue("AppDoc\\shell\\edit\\command", "\"C:\\app.exe\" /e \"%1\"");
    ExpectClassValue("AppDoc\\shell\\view", "&View");
    ExpectClassValue("AppDoc\\shell\\view\\command", "viewer.exe");
}

// The files (Linux: the hive files) or key handles (Windows) the process holds open.
long OpenHandles() {
#ifdef _WIN32
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return static_cast<long>(count);
#else
    // On Linux the entries of /proc/self/fd are counted. Both measurements are taken the same way,
    // so they compare fairly.
    return static_cast<long>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                           std::filesystem::directory_iterator()));
#endif
}

// Everything the object opens is closed again, also on the paths that raise.
TEST_F(CRegistryTest, LeavesNothingOpen) {
    const long before = OpenHandles();
    if (before == 0) {
        GTEST_SKIP() << "this system counts no handles (Wine answers 0)";
    }
    // Runs a write, a read, then failing calls: an unknown type, deleting a missing value, and
    // deleting a key with sub-keys. The enumerations follow, so the failure paths are counted too.
    cRegistry reg = At(kHKeyLocalMachine, "Software\\Test", "text");
    reg.ValueType(1);
    reg.Value(std::string("x"));
    reg.Value();
    reg.ValueType(9);
    EXPECT_THROW(reg.Value(std::string("y")), RegistryError);
    reg.ValueKey("missing");
    EXPECT_THROW(reg.DeleteValue(), RegistryError);
    EXPECT_THROW(At(kHKeyLocalMachine, "Software\\Test").DeleteKey(), RegistryError);
    std::vector<std::string> names;
    long count = 0;
    reg.EnumerateValues(names, count);
    reg.EnumerateSections(names, count);
    EXPECT_EQ(OpenHandles(), before);
}

#ifndef _WIN32
// The Wine stand-in's own case: a hive file that may not be replaced.
TEST_F(CRegistryTest, WriteIntoAReadOnlyPrefixRaisesAndKeepsTheFile) {
    // Keeps the hive file's bytes so the end of the test can prove the file is unchanged.
    const std::string before = testing::ReadBytes(registry_.System());
    ::chmod(registry_.System().c_str(), 0644);
    // The child returns 0 only for the expected error, 2 for a different one, and 1 when nothing
    // was raised. Its new object has no earlier write, so the message shows ''.
    const int status = testing::InChildWithoutWriteAccess(registry_.Path(), [] {
        cRegistry reg = At(kHKeyLocalMachine, "Software\\Test", "text");
        reg.ValueType(1);
        try {
            reg.Value(std::string("changed"));
        } catch (const RegistryError& error) {
            return error.Number() == cRegistry::kErrorValueNotWritten &&
                           error.Description() ==
                               "Failed to set registry value Key: '-2147483646',Section: "
                               "'Software\\Test',Key: 'text' to value: ''"
                       ? 0
                       : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0);
    // The failed write leaves the file byte for byte as it was.
    EXPECT_EQ(testing::ReadBytes(registry_.System()), before);
}
#endif

// Two processes write 200 values each through their own objects at the same time; the key they
// share does not exist yet. Afterwards all 400 values are there.
TEST_F(CRegistryTest, ConcurrentWritersLoseNothing) {
    constexpr int kPerWriter = 200;
    EXPECT_TRUE(testing::InParallelChildren(2, [](int writer) {
        // Each child writes names prefixed "a" or "b" as 32-bit numbers (type 4) into a shared key
        // that neither creates beforehand.
        const std::string tag = writer == 0 ? "a" : "b";
        int failures = 0;
        cRegistry reg = At(kHKeyCurrentUser, "Software\\Vendor\\Shared");
        reg.ValueType(4);
        for (int i = 0; i < kPerWriter; ++i) {
            reg.ValueKey(tag + std::to_string(i));
            try {
                reg.Value(std::int32_t(i));
            } catch (const RegistryError&) {
                ++failures;
            }
        }
        // Any error raised in a child makes it return 1; the parent expects both children to
        // succeed.
        return failures == 0 ? 0 : 1;
    }));
    std::vector<std::string> names;
    long count = 0;
    At(kHKeyCurrentUser, "Software\\Vendor\\Shared").EnumerateValues(names, count);
    // All 400 names are present: none was lost to the other writer.
    EXPECT_EQ(count, 2 * kPerWriter);
    for (const char* tag : {"a", "b"}) {
        // Samples every 37th value, 0, 37, …, 185: six per writer, each read back as the number
        // written.
        for (int i = 0; i < kPerWriter; i += 37) {
            cRegistry reg = At(kHKeyCurrentUser, "Software\\Vendor\\Shared",
                               std::string(tag) + std::to_string(i));
            EXPECT_EQ(reg.Value(), RegVariant(std::int32_t(i)));
        }
    }
}

#ifndef _WIN32
// Without a Wine prefix (Linux only) the stand-in reads nothing and creates nothing.
TEST(CRegistryNoPrefixTest, ReadsFindNothingAndWritesFailAsForAnUnopenableKey) {
    const testing::NoPrefix none;
    cRegistry reg = At(kHKeyCurrentUser, "Software\\Vendor", "v");
    // With nothing to read, Value returns this default of 7.
    reg.Default(std::int32_t(7));
    EXPECT_FALSE(reg.KeyExists());
    EXPECT_EQ(reg.Value(), RegVariant(std::int32_t(7)));
    std::vector<std::string> names;
    long count = -1;
    EXPECT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(count, 0);
    reg.ValueType(1);
    // A write fails at the key step, just as for root 0, and raises with the empty last value.
    ExpectError([&] { reg.Value(std::string("x")); }, cRegistry::kErrorKeyNotOpened,
                "Failed to set registry value Key: '-2147483647',Section: 'Software\\Vendor',"
                "Key: 'v' to value: ''");
    ExpectError([&] { reg.CreateKey(); }, cRegistry::kErrorKeyNotOpened,
                "Failed to create registry Key: 'Software\\Vendor");
    // None of the calls above created the path that Missing() names.
    EXPECT_FALSE(std::filesystem::exists(none.Missing()));
}

#endif

}  // namespace
}  // namespace zantrix
