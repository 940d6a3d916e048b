#include "platform/hive/hive_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/hive/hive_chars.h"

namespace zantrix::hive {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[pos]. Returns the code point and its length, or nothing for
// a malformed, overlong or surrogate sequence.
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        return std::pair<char32_t, std::size_t>{lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair<char32_t, std::size_t>{cp, length};
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsOctalDigit(char16_t c) {
    return c >= '0' && c <= '7';
}

// Ranges of upper-case letters that map to lower case by a fixed offset, and ranges where upper
// and lower case alternate (upper on the even or on the odd code point).
struct OffsetRange {
    char16_t first;
    char16_t last;
    int offset;
};
constexpr OffsetRange kOffsetRanges[] = {
    {u'A', u'Z', 32},       {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0386, 0x0386, 38},
    {0x0388, 0x038A, 37},   {0x038C, 0x038C, 64}, {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32},
    {0x03A3, 0x03AB, 32},   {0x0400, 0x040F, 80}, {0x0410, 0x042F, 32}, {0x0531, 0x0556, 48},
    {0x10A0, 0x10C5, 7264}, {0x2160, 0x216F, 16}, {0x24B6, 0x24CF, 26}, {0xFF21, 0xFF3A, 32},
};
struct AlternatingRange {
    char16_t first;
    char16_t last;
};
constexpr AlternatingRange kAlternatingRanges[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177},
    {0x0179, 0x017E}, {0x01A0, 0x01A5}, {0x01DE, 0x01EF}, {0x01F8, 0x021F},
    {0x0222, 0x0233}, {0x03D8, 0x03EF}, {0x0460, 0x0481}, {0x048A, 0x04BF},
    {0x04C1, 0x04CE}, {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (auto decoded = DecodeUtf8(text, pos)) {
            AppendUtf16(out, decoded->first);
            pos += decoded->second;
        } else {
            out.push_back(static_cast<char16_t>(kReplacement));
            ++pos;
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

char16_t FoldCase(char16_t c) {
    if (c < 0x80) {
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    }
    if (c == 0x0130) {
        return u'i';  // capital I with dot above
    }
    if (c == 0x0178) {
        return 0x00FF;  // capital Y with diaeresis
    }
    if (c == 0x04C0) {
        return 0x04CF;  // Cyrillic palochka
    }
    for (const OffsetRange& r : kOffsetRanges) {
        if (c >= r.first && c <= r.last) {
            return static_cast<char16_t>(c + r.offset);
        }
    }
    for (const AlternatingRange& r : kAlternatingRanges) {
        if (c >= r.first && c <= r.last) {
            return ((c - r.first) % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
        }
    }
    return c;
}

int CompareNames(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = FoldCase(a[i]);
        const char16_t y = FoldCase(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

std::u16string FoldedName(std::u16string_view name) {
    std::u16string out(name);
    for (char16_t& c : out) {
        c = FoldCase(c);
    }
    return out;
}

void AppendEscaped(std::string& out, std::u16string_view text, char delimiter1, char delimiter2) {
    static constexpr char kEscapes[33] = ".......abtnvfr.............e....";
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool has_next = i + 1 < text.size();
        if (c > 127) {
            out += "\\x";
            const bool pad = has_next && IsHexDigit(text[i + 1]);
            bool started = false;
            for (int shift = 12; shift >= 0; shift -= 4) {
                const unsigned digit = (c >> shift) & 0xF;
                if (digit != 0 || started || pad || shift == 0) {
                    out.push_back(kHex[digit]);
                    started = true;
                }
            }
        } else if (c < 32) {
            if (kEscapes[c] != '.') {
                out.push_back('\\');
                out.push_back(kEscapes[c]);
            } else if (has_next && IsOctalDigit(text[i + 1])) {
                out.push_back('\\');
                out.push_back(static_cast<char>('0' + ((c >> 6) & 7)));
                out.push_back(static_cast<char>('0' + ((c >> 3) & 7)));
                out.push_back(static_cast<char>('0' + (c & 7)));
            } else {
                out.push_back('\\');
                if (c >= 8) {
                    out.push_back(static_cast<char>('0' + (c >> 3)));
                }
                out.push_back(static_cast<char>('0' + (c & 7)));
            }
        } else {
            const char ascii = static_cast<char>(c);
            if (ascii == '\\' || ascii == delimiter1 || ascii == delimiter2) {
                out.push_back('\\');
            }
            out.push_back(ascii);
        }
    }
}

std::optional<std::size_t> ParseEscaped(std::string_view source, char end, std::u16string& out) {
    std::size_t p = 0;
    const auto at = [&](std::size_t i) -> char { return i < source.size() ? source[i] : '\0'; };
    while (p < source.size() && source[p] != end) {
        const char c = source[p];
        if (c != '\\') {
            if (auto decoded = DecodeUtf8(source, p)) {
                AppendUtf16(out, decoded->first);
                p += decoded->second;
            } else {
                // Not UTF-8: take the byte as a Latin-1 letter, as older hive files held them.
                out.push_back(static_cast<unsigned char>(c));
                ++p;
            }
            continue;
        }
        ++p;
        if (p >= source.size()) {
            return std::nullopt;
        }
        const char e = source[p];
        switch (e) {
            case 'a':
                out.push_back(u'\a');
                ++p;
                break;
            case 'b':
                out.push_back(u'\b');
                ++p;
                break;
            case 'e':
                out.push_back(u'\x1b');
                ++p;
                break;
            case 'f':
                out.push_back(u'\f');
                ++p;
                break;
            case 'n':
                out.push_back(u'\n');
                ++p;
                break;
            case 'r':
                out.push_back(u'\r');
                ++p;
                break;
            case 't':
                out.push_back(u'\t');
                ++p;
                break;
            case 'v':
                out.push_back(u'\v');
                ++p;
                break;
            case 'x': {
                ++p;
                if (!IsHexDigit(static_cast<unsigned char>(at(p)))) {
                    out.push_back(u'x');
                    break;
                }
                unsigned value = 0;
                for (int n = 0; n < 4 && IsHexDigit(static_cast<unsigned char>(at(p))); ++n) {
                    value = value * 16 + HexValue(source[p]);
                    ++p;
                }
                out.push_back(static_cast<char16_t>(value));
                break;
            }
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7': {
                unsigned value = 0;
                for (int n = 0; n < 3 && IsOctalDigit(static_cast<unsigned char>(at(p))); ++n) {
                    value = value * 8 + static_cast<unsigned>(source[p] - '0');
                    ++p;
                }
                out.push_back(static_cast<char16_t>(value));
                break;
            }
            default:
                if (auto decoded = DecodeUtf8(source, p)) {
                    AppendUtf16(out, decoded->first);
                    p += decoded->second;
                } else {
                    out.push_back(static_cast<unsigned char>(e));
                    ++p;
                }
                break;
        }
    }
    if (p >= source.size()) {
        return std::nullopt;
    }
    return p + 1;
}

}  // namespace zantrix::hive
