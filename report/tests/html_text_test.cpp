// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/html_text.h"

#include <gtest/gtest.h>

namespace zantrix {
namespace {

// No text becomes markup, and what a UTF-8 XML document cannot hold becomes U+FFFD; the rest,
// other scripts and units included, passes as it is.
TEST(HtmlText, EscapesMarkupAndReplacesWhatXmlCannotHold) {
    const struct {
        const char* name;
        std::string text;
        std::string html;
    } cases[] = {
        {"plain", "EUT 42, 230 V", "EUT 42, 230 V"},
        {"script", "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"attribute", "a\"b'c&d", "a&quot;b&#39;c&amp;d"},
        {"reference", "&lt;", "&amp;lt;"},
        {"units", "dB\u00B5V/m \u03BB/2\u03C0 \u00FCber \u6D4B",
         "dB\u00B5V/m \u03BB/2\u03C0 \u00FCber \u6D4B"},
        {"lineEnds", "a\tb\nc\r", "a\tb\nc\r"},
        {"control", "a\001b\177", "a\uFFFDb\177"},
        {"nul", std::string("a\0b", 3), "a\uFFFDb"},
        {"strayByte", "a\377b", "a\uFFFDb"},
        {"cutSequence", "a\xC3", "a\uFFFD"},
        {"overlong", "\xC0\xBC", "\uFFFD\uFFFD"},  // an overlong '<' is no '<'
        {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"noncharacter", "\xEF\xBF\xBF", "\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlText(c.text), c.html);
    }
}

}  // namespace
}  // namespace zantrix
