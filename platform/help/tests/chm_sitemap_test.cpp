// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_sitemap.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace zantrix {
namespace {

std::string Object(const std::string& name, const std::string& local) {
    // A single list item with double-quoted Name and Local parameters.
    return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
           "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>\n";
}

TEST(Sitemap, NestedListsBecomeChildren) {
    // The "site properties" object is not an entry. A nested list attaches to the item before it.
    // Local is kept as written, with its backslash and anchor.
    const std::string html =
        "<HTML><BODY>\n"
        "<OBJECT type=\"text/site properties\"><param name=\"Name\" "
        "value=\"not an entry\"></OBJECT>\n<UL>" +
        Object("A", "a.htm") + "<UL>" + Object("A1", "a1.htm") + Object("A2", "sub\\a2.htm#part") +
        "</UL>" + Object("B", "b.htm") + "</UL></BODY></HTML>";
    const auto entries = ParseSitemap(html);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "A");
    EXPECT_EQ(entries[0].local, "a.htm");
    ASSERT_EQ(entries[0].children.size(), 2u);
    EXPECT_EQ(entries[0].children[1].name, "A2");
    EXPECT_EQ(entries[0].children[1].local, "sub\\a2.htm#part");
    EXPECT_EQ(entries[1].name, "B");
    EXPECT_TRUE(entries[1].children.empty());
}

struct ValueCase {
    const char* name;
    std::string object;
    std::string expectedName;
    std::string expectedLocal;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class SitemapValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SitemapValues, ReadsNameAndLocal) {
    const auto entries = ParseSitemap("<ul>" + GetParam().object + "</ul>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, GetParam().expectedName);
    EXPECT_EQ(entries[0].local, GetParam().expectedLocal);
}

// Named and numeric references are decoded to UTF-8; &#181; is U+00B5, written as C2 B5. An
// unknown name and &#0; stay as typed. Tag and attribute names ignore letter case, and values may
// use single quotes or none. The first Name and the first Local win, and a '>' inside quotes does
// not end the tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, SitemapValues,
    ::testing::Values(
        ValueCase{"characterReferences",
                  Object("Check &gt; 0 &amp; &#181;V &#x3BB; &bogus; &#0;", "a.htm"),
                  "Check > 0 & \xC2\xB5V \xCE\xBB &bogus; &#0;", "a.htm"},
        ValueCase{"lowerCaseAndSingleQuotes",
                  "<li><object TYPE='TEXT/SITEMAP'><PARAM NAME='name' VALUE='x y'>"
                  "<param name='LOCAL' value='x.htm'></object>",
                  "x y", "x.htm"},
        ValueCase{"unquotedValues",
                  "<li><object type=text/sitemap><param name=Name value=plain>"
                  "<param name=Local value=p.htm></object>",
                  "plain", "p.htm"},
        ValueCase{"firstOfSeveralTopicsWins",
                  "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"k\">"
                  "<param name=\"Name\" value=\"other\"><param name=\"Local\" value=\"1.htm\">"
                  "<param name=\"Local\" value=\"2.htm\"></object>",
                  "k", "1.htm"},
        ValueCase{"greaterThanInsideQuotes", Object("a > b", "a.htm"), "a > b", "a.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sitemap, CommentsAndUnclosedListsAreForgiven) {
    // The object inside the comment is skipped. Lists left open at the end of the text are closed
    // as if their end tags were there.
    const auto entries = ParseSitemap("<ul><!-- " + Object("hidden", "h.htm") + " -->" +
                                      Object("A", "a.htm") + "<ul>" + Object("A1", "a1.htm"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "A");
    ASSERT_EQ(entries[0].children.size(), 1u);
    EXPECT_EQ(entries[0].children[0].name, "A1");
}

// Builds 1000 nested lists, one entry each. The walk follows the last entry of each level
// downward. It finds exactly kMaxSitemapDepth levels yet all 1000 entries, so entries below the
// limit are kept at the deepest level as siblings.
TEST(Sitemap, DeepNestingStopsAtTheDepthLimit) {
    std::string html;
    for (int i = 0; i < 1000; ++i) {
        html += "<ul>" + Object("e" + std::to_string(i), "x.htm");
    }
    auto entries = ParseSitemap(html);
    int depth = 0;
    std::size_t total = 0;
    const std::vector<SitemapEntry>* level = &entries;
    while (!level->empty()) {
        ++depth;
        total += level->size();
        level = &level->back().children;
    }
    EXPECT_EQ(depth, kMaxSitemapDepth);
    EXPECT_EQ(total, 1000u);
}

TEST(Sitemap, TruncatedTagsGiveWhatWasComplete) {
    const std::string whole = "<ul>" + Object("A", "a.htm") + Object("B", "b.htm");
    // Every prefix, from empty to whole, must parse without failing and give at most two entries.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const auto entries = ParseSitemap(whole.substr(0, cut));
        EXPECT_LE(entries.size(), 2u);
    }
    EXPECT_EQ(ParseSitemap(whole).size(), 2u);
}

}  // namespace
}  // namespace zantrix
