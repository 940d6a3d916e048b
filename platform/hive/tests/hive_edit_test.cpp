// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/hive/hive_document.h"
#include "platform/hive/hive_value.h"
#include "platform/hive/tests/hive_test_util.h"
#include "platform/utf/utf.h"

namespace zantrix::hive {
namespace {

using test::Lines;
using test::Names;
using test::Path;
using test::ReadFixture;
using test::StringData;

// 1797118000 s after 1970 and some ticks: "] 1797118000" and "#time=1dd8a903de81368".
constexpr FileTime kNow = 0x1dd8a903de81368;
// Expected tail of every header written with kNow; expected texts append it straight after the
// escaped key name, so the "] " that closes the name comes from here too.
constexpr const char* kNowHeader = "] 1797118000\n#time=1dd8a903de81368\n";

// Every expected output starts with this prologue, which no edit touches; on its own it is an
// empty hive, as in AnEmptyHiveGainsItsFirstKeyAndLosesItsLast.
const std::string kHead =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\Machine\n"
    "\n"
    "#arch=win64\n";

// The sections carry the stamp 1000 and "#time=1". A section that appears unchanged in an expected
// output therefore shows that the edit left its key alone, while a touched key has these two
// replaced by kNowHeader. Backslashes in key names are doubled in the file text.
const std::string kKeyA = "\n[A] 1000\n#time=1\n\"v\"=\"1\"\n";
const std::string kKeyAC = "\n[A\\\\C] 1000\n#time=1\n\"v\"=\"1\"\n";
const std::string kKeyBDeep = "\n[B\\\\Deep] 1000\n#time=1\n";

// A small hive: A with a value and a sub-key C; B exists only through its empty sub-key Deep.
std::string SmallHive() {
    // The sections are in depth-first sorted order. B has no section of its own and exists only
    // through B\Deep.
    return kHead + kKeyA + kKeyAC + kKeyBDeep;
}

// Runs one edit on the parsed text and checks the status it returns. It also checks that the
// serialized result is stable: parsing it again and serializing gives the same bytes. The text is
// returned even when the status is not Done, so callers can compare it with the input.
std::string Edited(const std::string& text, const std::function<EditStatus(Document&)>& edit,
                   EditStatus expected = EditStatus::Done) {
    Document doc = Document::Parse(text);
    // EXPECT rather than ASSERT, so a wrong status still lets the round-trip check and the
    // returned text be examined.
    EXPECT_EQ(edit(doc), expected);
    const std::string out = doc.Serialize();
    // Whatever an edit writes reads back as the same registry.
    const Document again = Document::Parse(out);
    EXPECT_EQ(again.Serialize(), out);
    return out;
}

// Creating A\B adds a section that sorts before A\C. It also re-stamps the parent A, whose header
// changes from "] 1000" to kNowHeader while its value line stays.
TEST(HiveEditTest, CreatedKeyTakesItsSortedPlaceAndTouchesItsParent) {
    const std::string out =
        Edited(SmallHive(), [](Document& d) { return d.CreateKey(Path("a\\B"), kNow); });
    EXPECT_EQ(out, kHead + "\n[A" + kNowHeader + "\"v\"=\"1\"\n" + "\n[A\\\\B" + kNowHeader +
                       kKeyAC + kKeyBDeep);
}

// Deep has no values and now has a sub-key, so its section disappears and only the leaf Y is
// written. The intermediate X gets no section either, yet it exists because Y implies it.
TEST(HiveEditTest, KeyThatGainsASubKeyAndHasNoValuesIsNoLongerWritten) {
    const std::string out =
        Edited(SmallHive(), [](Document& d) { return d.CreateKey(Path("b\\deep\\X\\Y"), kNow); });
    EXPECT_EQ(out, kHead + kKeyA + kKeyAC + "\n[B\\\\Deep\\\\X\\\\Y" + kNowHeader);
    const Document doc = Document::Parse(out);
    EXPECT_TRUE(doc.KeyExists(Path("B\\Deep\\X")));
}

TEST(HiveEditTest, ExistingKeyIsNotCreatedAgain) {
    // The empty path is the root. "B" exists only through its sub-key. Each call returns Unchanged
    // and leaves the text byte for byte as it was.
    for (const char* path : {"A", "a\\c", "B", "B\\Deep", ""}) {
        const std::string out = Edited(
            SmallHive(), [&](Document& d) { return d.CreateKey(Path(path), kNow); },
            EditStatus::Unchanged);
        EXPECT_EQ(out, SmallHive()) << path;
    }
}

// After Deep goes, B has neither values nor sub-keys, so nothing would imply it any more; a
// stamped "[B" section is written to keep it.
TEST(HiveEditTest, DeletedKeyGoesAndItsParentIsWrittenWhenItBecomesEmpty) {
    const std::string out =
        Edited(SmallHive(), [](Document& d) { return d.DeleteKey(Path("B\\DEEP"), kNow); });
    EXPECT_EQ(out, kHead + kKeyA + kKeyAC + "\n[B" + kNowHeader);

    // A still has its value, so its existing section is only re-stamped and no extra section
    // appears.
    const std::string inner =
        Edited(SmallHive(), [](Document& d) { return d.DeleteKey(Path("A\\C"), kNow); });
    EXPECT_EQ(inner, kHead + "\n[A" + kNowHeader + "\"v\"=\"1\"\n" + kKeyBDeep);
}

// A key with a sub-key (A, B) and the root are refused with AccessDenied, and a missing key gives
// NotFound. Edited still verifies that the untouched text round-trips.
TEST(HiveEditTest, KeysWithSubKeysTheRootAndMissingKeysAreNotDeleted) {
    Edited(
        SmallHive(), [](Document& d) { return d.DeleteKey(Path("A"), kNow); },
        EditStatus::AccessDenied);
    Edited(
        SmallHive(), [](Document& d) { return d.DeleteKey(Path("B"), kNow); },
        EditStatus::AccessDenied);
    Edited(
        SmallHive(), [](Document& d) { return d.DeleteKey({}, kNow); }, EditStatus::AccessDenied);
    Edited(
        SmallHive(), [](Document& d) { return d.DeleteKey(Path("A\\Nope"), kNow); },
        EditStatus::NotFound);
}

// "V" matches the value "v" without regard to case. A\C is a leaf, so its section stays with no
// value lines and a new stamp.
TEST(HiveEditTest, DeletingTheLastValueKeepsALeafAndDropsAKeyWithSubKeys) {
    EXPECT_EQ(
        Edited(SmallHive(), [](Document& d) { return d.DeleteValue(Path("A\\C"), u"V", kNow); }),
        kHead + kKeyA + "\n[A\\\\C" + kNowHeader + kKeyBDeep);
    // A loses its only value but keeps its sub-key C, so A's section is dropped entirely. A\C
    // implies A.
    EXPECT_EQ(Edited(SmallHive(), [](Document& d) { return d.DeleteValue(Path("A"), u"v", kNow); }),
              kHead + kKeyAC + kKeyBDeep);
    // A missing value and a missing key both report NotFound.
    Edited(
        SmallHive(), [](Document& d) { return d.DeleteValue(Path("A"), u"w", kNow); },
        EditStatus::NotFound);
    Edited(
        SmallHive(), [](Document& d) { return d.DeleteValue(Path("Z"), u"v", kNow); },
        EditStatus::NotFound);
}

// Only the third call's status is checked. The default value is written as "@" and comes first;
// the rest sort without case, so U, v, w, even though "U" was added last. The little-endian bytes
// {1,0,0,0} are written as dword:00000001.
TEST(HiveEditTest, ValuesGoToTheirSortedPlaceWithTheDefaultFirst) {
    std::string out = Edited(SmallHive(), [](Document& d) {
        d.SetValue(Path("A"), u"w", StringData(u"2"), kNow);
        d.SetValue(Path("A"), u"", StringData(u"default"), kNow);
        return d.SetValue(Path("A"), u"U", ValueData{kRegDword, {1, 0, 0, 0}}, kNow);
    });
    EXPECT_EQ(out, kHead + "\n[A" + kNowHeader + "@=\"default\"\n\"U\"=dword:00000001\n" +
                       "\"v\"=\"1\"\n\"w\"=\"2\"\n" + kKeyAC + kKeyBDeep);
}

// B had no section, so setting a value creates one, spelled "B" as stored. It is placed before
// B\Deep to keep depth-first order.
TEST(HiveEditTest, ValueOfAKeyThatExistsThroughItsSubKeysGetsASection) {
    const std::string out = Edited(SmallHive(), [](Document& d) {
        return d.SetValue(Path("b"), u"n", StringData(u"x"), kNow);
    });
    EXPECT_EQ(out, kHead + kKeyA + kKeyAC + "\n[B" + kNowHeader + "\"n\"=\"x\"\n" + kKeyBDeep);
}

// The name is given as "V" but the line keeps the stored spelling "v". The type changes to
// expand-string, which is written with the str(2): prefix.
TEST(HiveEditTest, ChangedValueKeepsTheSpellingOfItsName) {
    const std::string out = Edited(SmallHive(), [](Document& d) {
        return d.SetValue(Path("A"), u"V", StringData(u"2", kRegExpandSz), kNow);
    });
    EXPECT_EQ(out, kHead + "\n[A" + kNowHeader + "\"v\"=str(2):\"2\"\n" + kKeyAC + kKeyBDeep);
}

// Identical data is reported as Unchanged, and no new stamp is written.
TEST(HiveEditTest, WritingTheSameDataChangesNothing) {
    Edited(
        SmallHive(),
        [](Document& d) { return d.SetValue(Path("A"), u"v", StringData(u"1"), kNow); },
        EditStatus::Unchanged);
    // SetValue does not create a missing key; it reports NotFound.
    Edited(
        SmallHive(),
        [](Document& d) { return d.SetValue(Path("Q"), u"v", StringData(u"1"), kNow); },
        EditStatus::NotFound);
    // A key-name component of 256 code units is refused as InvalidName.
    Edited(
        SmallHive(), [](Document& d) { return d.CreateKey({std::u16string(256, u'k')}, kNow); },
        EditStatus::InvalidName);
}

// The writer and the reader agree on every type and every character.
TEST(HiveEditTest, EveryKindOfValueReadsBackAsWritten) {
    // The 300 bytes force several hex continuation lines. Because 7 is odd, i*7 mod 256 takes each
    // byte value once over the first 256 entries.
    std::vector<std::uint8_t> longBinary(300);
    for (std::size_t i = 0; i < longBinary.size(); ++i) {
        longBinary[i] = static_cast<std::uint8_t>(i * 7);
    }
    // The split literal after \x01 stops the compiler from reading the "7" as part of the hex
    // escape. That trailing digit exercises the octal padding rule. The table also covers odd and
    // empty byte counts, a short dword, unterminated multi-string data and a name that needs
    // escaping.
    const std::vector<std::pair<std::u16string, ValueData>> values = {
        {u"", StringData(u"default")},
        {u"sz", StringData(u"tab\there \"quoted\" back\\slash caf\u00e9 \U0001F600 \x01"
                           "7")},
        {u"expand", StringData(u"%PATH%;x", kRegExpandSz)},
        {u"multi", ValueData{kRegMultiSz, UnitsData(std::u16string(u"a\0b\0\0", 5))}},
        {u"multi_unterminated", ValueData{kRegMultiSz, UnitsData(u"ab")}},
        {u"sz_odd_length", ValueData{kRegSz, {0x61, 0, 0}}},
        {u"sz_empty_data", ValueData{kRegSz, {}}},
        {u"binary_long", ValueData{kRegBinary, longBinary}},
        {u"binary_empty", ValueData{kRegBinary, {}}},
        {u"dword", ValueData{kRegDword, {0x78, 0x56, 0x34, 0x12}}},
        {u"dword_short", ValueData{kRegDword, {1}}},
        {u"big_endian", ValueData{kRegDwordBigEndian, {1, 2, 3, 4}}},
        {u"none", ValueData{kRegNone, {}}},
        {u"qword", ValueData{0xb, {1, 2, 3, 4, 5, 6, 7, 8}}},
        {u"odd \"name\" with \\ and \u00fc", StringData(u"v")},
    };
    const std::string out = Edited(SmallHive(), [&](Document& d) {
        for (const auto& [name, data] : values) {
            // Each SetValue status is checked on its own; the lambda returns Done itself so that
            // Edited's check passes.
            EXPECT_EQ(d.SetValue(Path("A\\C"), name, data, kNow), EditStatus::Done);
        }
        return EditStatus::Done;
    });
    const Document doc = Document::Parse(out);
    for (const auto& [name, data] : values) {
        // The lookup uses a lowercase path and compares both type and bytes.
        EXPECT_EQ(doc.FindValue(Path("a\\c"), name), data) << Utf16ToUtf8(name);
    }
    // The writer wraps long lines, such as the 300-byte hex value, so that no line exceeds 80
    // characters.
    for (const std::string& line : Lines(out)) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

// The input uses CRLF, has no #time line under [A] and has no line end after its last line.
TEST(HiveEditTest, EditsFollowTheFilesLineEndsAndEndTheLastLine) {
    const std::string crlf =
        "WINE REGISTRY Version 2\r\n;; All keys relative to REGISTRY\\\\Machine\r\n\r\n"
        "[A] 1\r\n\"v\"=\"1\"";
    const std::string out = Edited(crlf, [](Document& d) {
        d.SetValue(Path("A"), u"w", ValueData{kRegBinary, std::vector<std::uint8_t>(40, 0xab)},
                   kNow);
        // B sorts after A, so its section is appended at the end.
        return d.CreateKey(Path("B"), kNow);
    });
    // The 40 bytes wrap after 23 bytes with a trailing backslash, and the remaining 17 go on an
    // indented continuation line. Every line, including the last, ends with \r\n, and A gains a
    // #time line.
    EXPECT_EQ(
        out,
        "WINE REGISTRY Version 2\r\n;; All keys relative to REGISTRY\\\\Machine\r\n\r\n"
        "[A] 1797118000\r\n#time=1dd8a903de81368\r\n\"v\"=\"1\"\r\n"
        "\"w\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\r\n"
        "  ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab\r\n"
        "\r\n[B] 1797118000\r\n#time=1dd8a903de81368\r\n");
}

// A hex value cut short at the end of the file would swallow the line written after it.
TEST(HiveEditTest, ValueAfterAHexValueCutShortIsNotSwallowed) {
    // The file ends in a continuation backslash with no line end after it.
    const std::string cut = kHead + "\n[A] 1\n\"h\"=hex:01,\\";
    const std::string out = Edited(
        cut, [](Document& d) { return d.SetValue(Path("A"), u"z", StringData(u"after"), kNow); });
    const Document doc = Document::Parse(out);
    EXPECT_EQ(doc.FindValue(Path("A"), u"z"), StringData(u"after"));
    // The parentheses keep the braced initializer's comma from splitting the macro arguments. "h"
    // keeps just the byte 01.
    EXPECT_EQ(doc.FindValue(Path("A"), u"h"), (ValueData{kRegBinary, {1}}));
}

TEST(HiveEditTest, AnEmptyHiveGainsItsFirstKeyAndLosesItsLast) {
    const std::string empty = kHead;
    // Only the leaf section is written, because Software is implied by it.
    const std::string one =
        Edited(empty, [](Document& d) { return d.CreateKey(Path("Software\\Vendor"), kNow); });
    EXPECT_EQ(one, kHead + "\n[Software\\\\Vendor" + kNowHeader);
    // Deleting it leaves Software as an empty key, which Wine writes.
    const std::string two =
        Edited(one, [](Document& d) { return d.DeleteKey(Path("Software\\Vendor"), kNow); });
    EXPECT_EQ(two, kHead + "\n[Software" + kNowHeader);
    // With nothing left, the root itself is written as an empty-named "[]" section with the new
    // stamp.
    const std::string three =
        Edited(two, [](Document& d) { return d.DeleteKey(Path("Software"), kNow); });
    EXPECT_EQ(three, kHead + "\n[" + kNowHeader);
}

// On a real hive, a changed value rewrites three lines: its own and the two time lines of its key.
TEST(HiveEditTest, ChangeInARealHiveTouchesOnlyItsLines) {
    // The path is given in lowercase, yet the changed lines keep the fixture's spellings. Equal
    // line counts are required because the value is rewritten in place.
    const std::string before = ReadFixture("user.reg");
    const std::string after = Edited(before, [](Document& d) {
        return d.SetValue(Path("control panel\\colors"), u"activetitle", StringData(u"1 2 3"),
                          kNow);
    });
    const std::vector<std::string> a = Lines(before);
    const std::vector<std::string> b = Lines(after);
    // ASSERT, because the loop below indexes both vectors with the same index.
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            changed.push_back(b[i]);
        }
    }
    EXPECT_EQ(changed,
              (std::vector<std::string>{"[Control Panel\\\\Colors] 1797118000",
                                        "#time=1dd8a903de81368", "\"ActiveTitle\"=\"1 2 3\""}));
}

// A new key in a real hive adds its own lines and a blank one; every old line stays, in order.
TEST(HiveEditTest, NewKeyInARealHiveAddsOnlyItsOwnLines) {
    const std::string before = ReadFixture("userdef.reg");
    const std::string after = Edited(before, [](Document& d) {
        return d.CreateKey(Path("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\New"),
                           kNow);
    });
    // Removing the exact run of added lines must leave the original lines in their original order.
    std::vector<std::string> b = Lines(after);
    const std::vector<std::string> added = {
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\New] 1797118000",
        "#time=1dd8a903de81368", ""};
    const auto at = std::search(b.begin(), b.end(), added.begin(), added.end());
    ASSERT_NE(at, b.end());
    // The cast is needed because iterator arithmetic takes the signed difference type.
    b.erase(at, at + static_cast<std::ptrdiff_t>(added.size()));
    EXPECT_EQ(b, Lines(before));
    // Depth-first order: after the Explorer key, before its "Shell Folders" sub-key.
    const Document doc = Document::Parse(after);
    // Sub-key names come back sorted without case, so "New" precedes "Shell Folders".
    EXPECT_EQ(
        Names(doc.SubKeyNames(Path("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer"))),
        (std::vector<std::string>{"New", "Shell Folders", "User Shell Folders"}));
}

}  // namespace
}  // namespace zantrix::hive
