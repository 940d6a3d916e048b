// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_sitemap.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/utf/utf.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The code point of a numeric reference body ("#65", "#x41"), if it is a valid one.
std::optional<std::uint32_t> NumericReference(std::string_view body) {
    // The body needs at least "#" and one more character. "#x" passes this check but has no
    // digits, so it is rejected just below.
    if (body.size() < 2 || body[0] != '#') {
        return std::nullopt;
    }
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // Eight digits at most keeps the sum inside 32 bits: 0xFFFFFFFF is the largest hex value, and
    // 99999999 the largest decimal one.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t code = 0;
    for (char c : digits) {
        const int digit = hex ? HexDigitValue(c) : IsAsciiDigit(c) ? c - '0' : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        code = code * (hex ? 16 : 10) + static_cast<unsigned>(digit);
    }
    // Zero, values above the Unicode range and surrogates give nothing, so DecodeReferences leaves
    // such a reference as written. For example, "#x41" gives 0x41 and "#xD800" gives nothing.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return code;
}

std::string DecodeReferences(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // References are short: look for the ';' only in the next few characters.
        const std::size_t semicolon =
            text[i] == '&' ? text.substr(i + 1, 11).find(';') : std::string_view::npos;
        // `semicolon` is counted from i + 1, so the body is the text between "&" and ";", and the
        // whole reference is semicolon + 2 characters long. For "&amp;x", the body is "amp", i
        // moves on by 5 and lands on "x". The text "&;" has an empty body and is copied unchanged.
        if (semicolon != std::string_view::npos) {
            const std::string_view body = text.substr(i + 1, semicolon);
            bool decoded = false;
            if (const auto code = NumericReference(body)) {
                AppendUtf8(out, static_cast<char32_t>(*code));
                decoded = true;
            } else {
                // Only these five names are known, and they match without regard to letter case,
                // so "&AMP;" decodes too.
                for (const auto& [name, c] : kNamed) {
                    if (EqualsIgnoringAsciiCase(body, name)) {
                        out += c;
                        decoded = true;
                        break;
                    }
                }
            }
            if (decoded) {
                i += semicolon + 2;
                continue;
            }
        }
        // Text that was not decoded is copied one character at a time, including an "&" that
        // starts no known reference.
        out += text[i++];
    }
    return out;
}

// A tag as ReadTag splits it up. Attribute gives the first attribute with the key, or an empty
// view when there is none, which looks the same as an empty value. The view points into the Tag,
// so it is only valid while the Tag lives.
struct Tag {
    std::string name;  // lower case, "/" in front for a closing tag
    std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case

    std::string_view Attribute(std::string_view key) const {
        for (const auto& [name, value] : attributes) {
            if (name == key) {
                return value;
            }
        }
        return {};
    }
};

// Reads the tag that starts at html[at] == '<' and moves `at` past its '>'.
Tag ReadTag(std::string_view html, std::size_t& at) {
    Tag tag;
    std::size_t i = at + 1;
    // The name runs up to a space or ">", so a "/" belongs to it: "</UL>" gives "/ul", but "<br/>"
    // gives "br/".
    while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') {
        tag.name += AsciiLower(html[i++]);
    }
    while (i < html.size() && html[i] != '>') {
        // A lone "/" between attributes, as in a self-closing tag, is skipped.
        if (IsSpace(html[i]) || html[i] == '/') {
            ++i;
            continue;
        }
        std::string name;
        while (i < html.size() && !IsSpace(html[i]) && html[i] != '>' && html[i] != '=') {
            name += AsciiLower(html[i++]);
        }
        while (i < html.size() && IsSpace(html[i])) {
            ++i;
        }
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && IsSpace(html[i])) {
                ++i;
            }
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                const char quote = html[i++];
                // A quote that is never closed runs the value to the end of the html. Then i
                // passes the end, the loop stops and `at` becomes html.size().
                const std::size_t close = std::min(html.find(quote, i), html.size());
                value = DecodeReferences(html.substr(i, close - i));
                i = close + 1;
            } else {
                const std::size_t start = i;
                while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') {
                    ++i;
                }
                value = DecodeReferences(html.substr(start, i - start));
            }
        }
        // Text such as "=x" gives an empty name; its value is read and then dropped.
        if (!name.empty()) {
            tag.attributes.emplace_back(std::move(name), std::move(value));
        }
    }
    // `at` always moves past the "<", so the search in ParseSitemap moves forward and always ends.
    at = i < html.size() ? i + 1 : html.size();
    return tag;
}

}  // namespace

std::vector<SitemapEntry> ParseSitemap(std::string_view html) {
    std::vector<SitemapEntry> root;
    // The lists entries are added to, innermost last. Only the innermost list is ever changed,
    // so pointers to the lists below it stay valid.
    std::vector<std::vector<SitemapEntry>*> lists{&root};
    int depth = 0;  // open <UL> elements
    std::optional<SitemapEntry> object;

    std::size_t at = 0;
    // Text between tags is never looked at; only tags change the lists and the current object.
    while ((at = html.find('<', at)) != std::string_view::npos) {
        // Tags inside a comment are ignored, and a comment that is never closed ends the parsing.
        if (html.substr(at, 4) == "<!--") {
            const std::size_t end = html.find("-->", at + 4);
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const Tag tag = ReadTag(html, at);
        if (tag.name == "ul") {
            std::vector<SitemapEntry>* current = lists.back();
            // The first <UL> at depth 0 holds the top-level entries, so it adds to root itself. A
            // deeper <UL> goes into the children of the last entry of the current list. For "<UL>
            // A <UL> B", B becomes a child of A. With no entry yet, or at kMaxSitemapDepth, the
            // same list is pushed again, so the entries stay at that level while depth still
            // counts the </UL> still to come.
            if (depth > 0 && depth < kMaxSitemapDepth && !current->empty()) {
                lists.push_back(&current->back().children);
            } else {
                lists.push_back(current);
            }
            ++depth;
        } else if (tag.name == "/ul") {
            // A </UL> with no open list is ignored, so root is never popped.
            if (depth > 0) {
                lists.pop_back();
                --depth;
            }
        } else if (tag.name == "object") {
            if (EqualsIgnoringAsciiCase(tag.Attribute("type"), "text/sitemap")) {
                // Only sitemap objects collect parameters. A new <OBJECT> that has no "/object"
                // before it replaces the unfinished one.
                object.emplace();
            }
        } else if (tag.name == "param") {
            if (object) {
                const std::string_view name = tag.Attribute("name");
                const std::string_view value = tag.Attribute("value");
                // An entry that names several topics keeps the first.
                if (EqualsIgnoringAsciiCase(name, "name") && object->name.empty()) {
                    object->name = value;
                } else if (EqualsIgnoringAsciiCase(name, "local") && object->local.empty()) {
                    object->local = value;
                }
            }
        } else if (tag.name == "/object") {
            // An object with neither a Name nor a Local is dropped. An object still open at the
            // end of the file is dropped too.
            if (object && (!object->name.empty() || !object->local.empty())) {
                lists.back()->push_back(std::move(*object));
            }
            object.reset();
        }
    }
    return root;
}

}  // namespace zantrix
