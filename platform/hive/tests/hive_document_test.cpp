// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hive/hive_document.h"
#include "platform/hive/hive_value.h"
#include "platform/hive/tests/hive_test_util.h"
#include "platform/utf/utf.h"

namespace zantrix::hive {
namespace {

using test::Names;
using test::Path;
using test::ReadFixture;
using test::StringData;

// Wine hive texts read through ReadFixture by the tests below.
const char* const kFixtures[] = {"system-excerpt.reg", "user.reg", "userdef.reg"};

// Parsing and serializing without edits must give back the input byte for byte.
TEST(HiveDocumentTest, UnchangedFixturesSerializeToTheSameBytes) {
    for (const char* name : kFixtures) {
        const std::string text = ReadFixture(name);
        const Document doc = Document::Parse(text);
        EXPECT_TRUE(doc.IsRegistry()) << name;
        EXPECT_EQ(doc.Serialize(), text) << name;
    }
}

// Every value line Wine wrote is reproduced exactly by formatting the data read from it: types,
// escapes, padding and the wrapping of long hex lists all agree with Wine's writer.
TEST(HiveDocumentTest, FormattingTheReadDataGivesWinesOwnLines) {
    // Holds the outer loop's index by reference, so continuation lines handed out here are skipped
    // by that loop. Each one is appended to raw after a "\n", so raw holds the value's lines as
    // the file has them, backslashes and leading blanks included.
    class NextOf : public LineSource {
      public:
        NextOf(const std::vector<std::string>& lines, std::size_t& i, std::string& raw)
            : lines_(lines), i_(i), raw_(raw) {}
        std::optional<std::string_view> NextLine() override {
            if (i_ + 1 >= lines_.size()) {
                return std::nullopt;
            }
            raw_ += "\n" + lines_[++i_];
            return std::string_view(lines_[i_]);
        }

      private:
        const std::vector<std::string>& lines_;
        std::size_t& i_;
        std::string& raw_;
    };
    int checked = 0;
    for (const char* file : kFixtures) {
        const std::vector<std::string> lines = test::Lines(ReadFixture(file));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Only lines that begin with a quote or @ are taken; key headers, comments and blank
            // lines are skipped.
            if (lines[i].empty() || (lines[i][0] != '"' && lines[i][0] != '@')) {
                continue;
            }
            std::string raw = lines[i];
            const auto name = ParseValueName(lines[i]);
            ASSERT_TRUE(name.has_value()) << lines[i];
            NextOf more(lines, i, raw);
            const auto data =
                ParseValueData(std::string_view(lines[i]).substr(name->dataOffset), more);
            ASSERT_TRUE(data.has_value()) << raw;
            // FormatValue joins continuation lines with "\\\n  ", so this holds only where Wine's
            // wrap points and indentation agree.
            EXPECT_EQ(FormatValue(name->name, *data), raw) << file;
            ++checked;
        }
    }
    // Makes sure a real number of value lines was compared, not a handful.
    EXPECT_GT(checked, 500);
}

// One expected value under Software\ProbeTest: its name in UTF-8, its type code and its exact data
// bytes.
struct ProbeValue {
    const char* name;
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Units(std::u16string_view text) {
    return UnitsData(text);
}

class ProbeValues : public ::testing::TestWithParam<ProbeValue> {};

TEST_P(ProbeValues, ReadAsWineStoresThem) {
    // Static, so the fixture is parsed once for all parameters.
    static const Document doc = Document::Parse(ReadFixture("system-excerpt.reg"));
    const ProbeValue& c = GetParam();
    const auto value = doc.FindValue(Path("Software\\ProbeTest"), Utf8ToUtf16(c.name));
    ASSERT_TRUE(value.has_value()) << c.name;
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->bytes, c.bytes);
}

// Bytes 0 to n-1; bin_long uses 48 of them, enough to wrap its hex list.
std::vector<std::uint8_t> Sequence(int n) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(static_cast<std::uint8_t>(i));
    }
    return out;
}

// Each u16string gets an explicit length because the literals hold NULs that would otherwise end
// them. Literals are split where a digit follows an escape, since "\x01b" would be one hex escape
// and "\07" one octal escape. oddlen_sz, shortdword and qword cannot take string or dword form.
// nonascii holds a character outside the BMP as two units, making 16 units with the NUL.
INSTANTIATE_TEST_SUITE_P(
    Fixture, ProbeValues,
    ::testing::Values(
        ProbeValue{"", kRegSz, Units(std::u16string(u"default\0", 8))},
        ProbeValue{"bin_empty", kRegBinary, {}}, ProbeValue{"bin_long", kRegBinary, Sequence(48)},
        ProbeValue{"ctrl", kRegSz,
                   Units(std::u16string(u"a\t\n\r\x1b\x01"
                                        "b\0",
                                        8))},
        ProbeValue{"dword", kRegDword, {0xef, 0xbe, 0xad, 0xde}},
        ProbeValue{"dword_be", kRegDwordBigEndian, {1, 2, 3, 4}},
        ProbeValue{"emptymulti", kRegMultiSz, {0, 0}}, ProbeValue{"emptysz", kRegSz, {0, 0}},
        ProbeValue{"expand", kRegExpandSz, Units(std::u16string(u"%TEMP%\0", 7))},
        ProbeValue{"multi", kRegMultiSz, Units(std::u16string(u"a\0b\0\0", 5))},
        ProbeValue{
            "nonascii", kRegSz,
            Units(std::u16string(u"caf\u00e9 \u03a9 \u65e5\u672c \u2713x \U0001F600\0", 16))},
        ProbeValue{"nonascii_hexnext", kRegSz,
                   Units(std::u16string(u"\u00e9"
                                        "a\0",
                                        3))},
        ProbeValue{"none", kRegNone, {}},
        ProbeValue{"nulls_sz", kRegSz,
                   Units(std::u16string(u"a\0"
                                        "7\0",
                                        4))},
        ProbeValue{"oddlen_sz", kRegSz, {0x61, 0, 0, 0, 0}},
        ProbeValue{"PLAIN", kRegSz, Units(std::u16string(u"hello\0", 6))},
        ProbeValue{"quote\"name", kRegSz, Units(std::u16string(u"say \"hi\" C:\\dir\\file\0", 21))},
        ProbeValue{"qword", 0xb, {1, 2, 3, 4, 5, 6, 7, 8}},
        ProbeValue{"shortdword", kRegDword, {1, 2}}),
    [](const auto& info) {
        // gtest parameter names allow only letters, digits and underscores, so other characters
        // become '_' and the empty default-value name becomes "default".
        std::string name = info.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name.empty() ? std::string("default") : name;
    });

TEST(HiveDocumentTest, ReadsContinuedHexAndBracketedKeyNames) {
    const Document doc = Document::Parse(ReadFixture("system-excerpt.reg"));
    const auto id =
        doc.FindValue(Path("Software\\Microsoft\\Windows NT\\CurrentVersion"), u"DigitalProductId");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id->type, kRegBinary);
    // These 164 zero bytes span several continuation lines in the fixture.
    EXPECT_EQ(id->bytes, std::vector<std::uint8_t>(164, 0));

    // Key names with brackets, a quote and non-ASCII letters, which must be read back from their
    // escaped form in the key headers.
    const KeyPath odd = {u"Software", u"ProbeTest", u"Brackets[1]", u"Quote\"Key",
                         u"\u00dcn\u00efcode"};
    const auto x = doc.FindValue(odd, u"x");
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(x->bytes, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    // The lower-case path still finds the key because names compare without regard to case, and
    // the returned name keeps the file's spelling.
    EXPECT_EQ(Names(doc.SubKeyNames(Path("software\\probetest\\brackets[1]"))),
              std::vector<std::string>{"Quote\"Key"});
}

TEST(HiveDocumentTest, KeysExistThroughTheirDescendants) {
    const Document doc = Document::Parse(ReadFixture("system-excerpt.reg"));
    // The empty path is the root.
    EXPECT_TRUE(doc.KeyExists({}));
    EXPECT_TRUE(doc.KeyExists(Path("Software")));
    EXPECT_TRUE(doc.KeyExists(Path("SOFTWARE\\microsoft\\Windows NT")));
    EXPECT_TRUE(doc.KeyExists(Path("System\\CurrentControlSet\\Control")));
    EXPECT_FALSE(doc.KeyExists(Path("Software\\Nowhere")));
    // PLAIN is a value of ProbeTest, and a value name never makes a key exist, whatever its case.
    EXPECT_FALSE(doc.KeyExists(Path("Software\\ProbeTest\\plain")));
    EXPECT_FALSE(doc.FindValue(Path("Software"), u"anything").has_value());

    // Sub-key names come in CompareNames order.
    EXPECT_EQ(Names(doc.SubKeyNames(Path("software"))),
              (std::vector<std::string>{"Classes", "Microsoft", "ProbeTest", "Wow6432Node"}));
    // Only the top-level components of the keys in the file.
    EXPECT_EQ(Names(doc.SubKeyNames({})), (std::vector<std::string>{"Software", "System"}));
    // An absent key yields an empty list, not an error.
    EXPECT_TRUE(doc.SubKeyNames(Path("Software\\Nowhere")).empty());
}

TEST(HiveDocumentTest, ValueNamesComeInWinesOrderWithTheDefaultFirst) {
    const Document doc = Document::Parse(ReadFixture("system-excerpt.reg"));
    const std::vector<std::string> names = Names(doc.ValueNames(Path("Software\\ProbeTest")));
    // The empty default name sorts first, because of two names that agree as far as the shorter
    // goes, the shorter sorts first.
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "");
    EXPECT_EQ(names[1], "bin_empty");
    EXPECT_EQ(names.back(), "unterminated_sz");
    EXPECT_TRUE(doc.ValueNames(Path("Software")).empty());
}

TEST(HiveDocumentTest, HeaderNamesTheHivesRoot) {
    EXPECT_EQ(Document::Parse(ReadFixture("system-excerpt.reg")).RelativeTo(),
              u"REGISTRY\\Machine");
    EXPECT_EQ(Document::Parse(ReadFixture("user.reg")).RelativeTo(),
              u"REGISTRY\\User\\S-1-5-21-0-0-0-1000");
    EXPECT_EQ(Document::Parse(ReadFixture("userdef.reg")).RelativeTo(),
              u"REGISTRY\\User\\.Default");
}

TEST(HiveDocumentTest, FollowsLinksInsideTheHive) {
    const Document doc = Document::Parse(ReadFixture("system-excerpt.reg"));
    // The link sits at Software\Wow6432Node\Classes. With true it is replaced by its target and
    // CLSID is kept after it. With false, as the next line shows, a link at the last component is
    // left alone. A path without links comes back unchanged.
    EXPECT_EQ(doc.ResolveLinks(Path("Software\\Wow6432Node\\Classes\\CLSID"), true),
              Path("Software\\Classes\\Wow6432Node\\CLSID"));
    EXPECT_EQ(doc.ResolveLinks(Path("Software\\Wow6432Node\\Classes"), false),
              Path("Software\\Wow6432Node\\Classes"));
    EXPECT_EQ(doc.ResolveLinks(Path("Software\\ProbeTest"), true), Path("Software\\ProbeTest"));
}

TEST(HiveDocumentTest, LinksThatLeaveTheHiveOrLoopLeadNowhere) {
    // Away's target is given as raw hex(6) bytes over a continuation line. Loop's target is
    // written by FormatValue from its own path, without a terminator, so it points back at itself.
    // NoTarget is marked #link but has no SymbolicLinkValue.
    const std::string text =
        "WINE REGISTRY Version 2\n"
        ";; All keys relative to REGISTRY\\\\Machine\n"
        "\n"
        "[Away] 1\n#link\n"
        "\"SymbolicLinkValue\"=hex(6):5c,00,52,00,65,00,67,00,69,00,73,00,74,00,72,00,79,00,5c,00,"
        "\\\n"
        "  55,00,73,00,65,00,72,00\n"
        "\n"
        "[Loop] 1\n#link\n" +
        FormatValue(u"SymbolicLinkValue",
                    ValueData{kRegLink, UnitsData(u"\\Registry\\Machine\\Loop")}) +
        "\n\n"
        "[NoTarget] 1\n#link\n";
    const Document doc = Document::Parse(text);
    // When links are followed, each case yields nothing, and that includes a path below the link
    // such as Away\x.
    EXPECT_FALSE(doc.ResolveLinks(Path("Away\\x"), true).has_value());
    EXPECT_FALSE(doc.ResolveLinks(Path("Loop"), true).has_value());
    EXPECT_FALSE(doc.ResolveLinks(Path("NoTarget"), true).has_value());
    // Without following a link at the last component, NoTarget is just a key, and the path comes
    // back.
    EXPECT_EQ(doc.ResolveLinks(Path("NoTarget"), false), Path("NoTarget"));
}

TEST(HiveDocumentTest, ReadsWhatWinesLoaderAcceptsAndKeepsTheRest) {
    // Every line ends in CRLF except the last, which has no line end at all.
    static const char kText[] =
        "WINE REGISTRY Version 2\r\n"
        ";; All keys relative to REGISTRY\\\\Machine\r\n"
        "\"orphan\"=\"before any key\"\r\n"
        "\r\n"
        "[Good] 1797118000\r\n"
        "#time=1dd8a903de81368\r\n"
        "; a comment\r\n"
        "garbage line\r\n"
        "  \"indented\" = dword:2a\r\n"
        "\"badhex\"=hex:zz\r\n"
        "\"badtype\"=str(9):\"x\"\r\n"
        "\"open\"=\"no closing quote\r\n"
        "\"later\"=\"one\"\r\n"
        "\"LATER\"=\"two\"\r\n"
        "\"cut\"=\"a\"\0\"junk\"\r\n"
        "\r\n"
        "[Bad\\\\Unclosed\r\n"
        "\"lost\"=\"x\"\r\n"
        "\r\n"
        "[\\\\Leading] 1\r\n"
        "\"lost\"=\"x\"\r\n"
        "[Last] 1\r\n"
        "\"hex\"=hex:01,\\\r\n"
        "  02";
    // sizeof keeps the NUL inside the "cut" line and drops only the array's final one; building
    // the string from the pointer alone would stop at that embedded NUL.
    const std::string text(kText, sizeof kText - 1);  // with the NUL inside the "cut" line
    const Document doc = Document::Parse(text);
    ASSERT_TRUE(doc.IsRegistry());
    // Lines and keys that are not read are still kept in the text, so serializing returns the
    // input unchanged.
    EXPECT_EQ(doc.Serialize(), text);

    const KeyPath good = Path("Good");
    // Leading blanks and blanks around '=' are accepted.
    EXPECT_EQ(doc.FindValue(good, u"indented"), (ValueData{kRegDword, {0x2a, 0, 0, 0}}));
    // A value whose data cannot be read still exists, as REG_NONE with no bytes.
    EXPECT_EQ(doc.FindValue(good, u"badhex"), (ValueData{kRegNone, {}}));
    EXPECT_EQ(doc.FindValue(good, u"badtype"), (ValueData{kRegNone, {}}));
    EXPECT_EQ(doc.FindValue(good, u"open"), (ValueData{kRegNone, {}}));
    // "later" and "LATER" are one name: the second line's data wins, and the name is listed once
    // below.
    EXPECT_EQ(doc.FindValue(good, u"later"), StringData(u"two"));
    // The value ends at its closing quote, so the NUL and "junk" after it do not matter.
    EXPECT_EQ(doc.FindValue(good, u"cut"), StringData(u"a"));
    EXPECT_EQ(Names(doc.ValueNames(good)),
              (std::vector<std::string>{"badhex", "badtype", "cut", "indented", "later", "open"}));
    // Neither a header without a closing bracket nor a name that starts with an escaped backslash
    // yields a key.
    EXPECT_FALSE(doc.KeyExists(Path("Bad")));
    EXPECT_FALSE(doc.KeyExists(Path("Leading")));
    // The continuation is followed across a CRLF line end, and the last line is read without a
    // line end.
    EXPECT_EQ(doc.FindValue(Path("Last"), u"hex"), (ValueData{kRegBinary, {1, 2}}));
    EXPECT_EQ(Names(doc.SubKeyNames({})), (std::vector<std::string>{"Good", "Last"}));
}

TEST(HiveDocumentTest, TextsWithoutWinesHeaderReadAsEmpty) {
    // The empty text, a regedit export, and a Wine header followed by #arch=win16 each parse as no
    // registry with no root key. Each still serializes back to the same bytes.
    for (const std::string& text :
         {std::string(), std::string("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software]\n\"a\"=\"b\"\n"),
          std::string("WINE REGISTRY Version 2\n#arch=win16\n\n[Software] 1\n\"a\"=\"b\"\n")}) {
        const Document doc = Document::Parse(text);
        EXPECT_FALSE(doc.IsRegistry());
        EXPECT_FALSE(doc.KeyExists({}));
        EXPECT_FALSE(doc.KeyExists(Path("Software")));
        EXPECT_EQ(doc.Serialize(), text);
    }
}

}  // namespace
}  // namespace zantrix::hive
