// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtf/rtf_reader.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/utf/utf.h"
#include "text/ascii.h"

namespace zantrix {

namespace {

// RTF limits a control word to 32 letters and a parameter to a signed 16-bit number; we allow a
// 32-bit one and end a word or a number at these lengths so that no run of letters or digits
// keeps the reader waiting.
constexpr std::size_t kMaxWordLetters = 32;
// Ten digits can pass the int range (up to 9999999999), so the value is gathered in 64 bits and
// clamped afterwards; digits past the tenth are read as text.
constexpr std::size_t kMaxParameterDigits = 10;
// Used where \fs has no parameter or one that is zero or negative, and by \plain; it matches the
// 24 that Group and RtfRun start with.
constexpr int kDefaultFontSize = 24;  // half-points
constexpr int kMaxFontSize = 3276;    // 1638 pt, the largest size rich-text controls accept
constexpr int kMaxUnicodeSkip = 255;

// Groups whose content is never shown.
constexpr std::array<std::string_view, 34> kSkippedDestinations = {
    "fonttbl",   "stylesheet",   "info",       "pict",     "object",    "header",
    "headerl",   "headerr",      "headerf",    "footer",   "footerl",   "footerr",
    "footerf",   "footnote",     "annotation", "fldinst",  "listtable", "listoverridetable",
    "revtbl",    "rsidtbl",      "generator",  "xmlnstbl", "themedata", "colorschememapping",
    "datastore", "latentstyles", "filetbl",    "author",   "operator",  "title",
    "subject",   "keywords",     "comment",    "doccomm"};

// Code page 1252 at 0x80 to 0x9F; the five unassigned bytes keep their C1 code, as Windows maps
// them.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the UTF-8 sequence a lead byte announces; 0 for a byte that leads none.
std::size_t Utf8SequenceLength(unsigned char lead) {
    // Leads 0x80 to 0xC1 and 0xF5 to 0xFF return 0, so Parse never holds back bytes after them to
    // wait for more.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Maps a named control word to its character, or returns 0 when the word is not in the table; no
// entry maps to 0, so 0 can mean no match.
char32_t NamedCharacter(std::string_view word) {
    struct Named {
        std::string_view word;
        char32_t code;
    };
    static constexpr Named kNamed[] = {
        {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"line", U'\n'},       {"tab", U'\t'}};
    for (const Named& n : kNamed) {
        if (n.word == word) {
            return n.code;
        }
    }
    return 0;
}

}  // namespace

// Drops the bytes already read so that pending_ holds only unread ones, then reads without the
// final flag: a control word or UTF-8 sequence that reaches the end of pending_ stays there until
// the next Feed or Finish. For example Feed("\\b") reads nothing, since more letters or a digit
// may follow; a later Feed(" x") turns on bold and shows "x".
void RtfReader::Feed(std::string_view bytes) {
    pending_.erase(0, pos_);
    pos_ = 0;
    pending_.append(bytes);
    Parse(false);
}

// Reads with final set, so whatever was held back is read as it stands. A high surrogate left
// without its low half becomes U+FFFD, and an open paragraph with no runs takes the alignment in
// force at the end.
void RtfReader::Finish() {
    Parse(true);
    pending_.clear();
    pos_ = 0;
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        Character(0xFFFD);
    }
    if (open_.runs.empty()) {
        open_.alignment = Top().alignment;
    }
}

// The swap leaves closed_ empty, so each closed paragraph is handed out once; the open paragraph
// is never part of the result.
std::vector<RtfParagraph> RtfReader::TakeParagraphs() {
    std::vector<RtfParagraph> taken;
    taken.swap(closed_);
    return taken;
}

void RtfReader::Parse(bool final) {
    // Each pass consumes at least one byte or returns; it returns early only when final is false
    // and a control or UTF-8 sequence may go on in the next piece.
    while (pos_ < pending_.size()) {
        // \bin data is skipped before anything else is read, so braces and backslashes in it count
        // for nothing; binaryLeft_ carries the remainder across pieces.
        if (binaryLeft_ > 0) {
            const std::size_t step = static_cast<std::size_t>(
                std::min<std::uint64_t>(binaryLeft_, pending_.size() - pos_));
            pos_ += step;
            binaryLeft_ -= step;
            continue;
        }
        const auto c = static_cast<unsigned char>(pending_[pos_]);
        switch (c) {
            case '{':
                ++pos_;
                ignorable_ = false;
                fallbackLeft_ = 0;
                groups_.push_back(Top());
                continue;
            case '}':
                ++pos_;
                ignorable_ = false;
                fallbackLeft_ = 0;
                // The document level stays, so Top() always has a group and surplus '}' are
                // ignored, as in "}}{{x}".
                if (groups_.size() > 1) {
                    groups_.pop_back();
                }
                continue;
            case '\\':
                if (!ControlAt(final)) {
                    return;
                }
                continue;
            case '\r':
            case '\n':
                ++pos_;  // line ends in RTF source are not text
                continue;
            default:
                break;
        }
        // Any text byte cancels a \* that no control word followed.
        ignorable_ = false;
        if (c < 0x80) {
            ++pos_;
            // Bytes below 0x20 other than tab, NUL included, are dropped.
            if (c >= 0x20 || c == '\t') {
                Character(c);
            }
            continue;
        }
        const std::size_t length = Utf8SequenceLength(c);
        if (length != 0 && pending_.size() - pos_ < length && !final) {
            return;  // the rest of the character may be in the next piece
        }
        bool malformed = false;
        const std::size_t start = pos_;
        const char32_t code = NextUtf8(pending_, pos_, &malformed);
        // On a malformed sequence only the lead byte is consumed and read as code page 1252; the
        // bytes after it are read again on their own. In "Ger\xC3\xA4t \xE4" the last byte is read
        // this way and shows as U+00E4.
        if (malformed) {
            pos_ = start + 1;
            ByteCharacter(c);
        } else {
            Character(code);
        }
    }
}

// On false pos_ stays on the backslash, so the whole control is read again once more bytes arrive.
bool RtfReader::ControlAt(bool final) {
    const std::size_t size = pending_.size();
    std::size_t p = pos_ + 1;
    // The backslash is the last byte held.
    if (p >= size) {
        if (!final) {
            return false;
        }
        pos_ = size;  // a backslash at the very end means nothing
        return true;
    }
    const char next = pending_[p];
    if (IsAsciiLetter(next)) {
        const std::size_t wordStart = p;
        // A word ends at the first non-letter or after 32 letters; any further letters are read as
        // text, so 32 letters followed by "XYZ" show "XYZ".
        while (p < size && IsAsciiLetter(pending_[p]) && p - wordStart < kMaxWordLetters) {
            ++p;
        }
        const std::size_t wordEnd = p;
        std::optional<int> parameter;
        // A parameter needs at least one digit; a '-' with none after it is left in the text.
        if (p < size && (pending_[p] == '-' || IsAsciiDigit(pending_[p]))) {
            const bool negative = pending_[p] == '-';
            std::size_t q = p + (negative ? 1 : 0);
            const std::size_t digitsStart = q;
            std::int64_t value = 0;
            // For "\fs123456789012 x" ten digits give 1234567890, which \fs cuts to 3276, and "12
            // x" is read as text.
            while (q < size && IsAsciiDigit(pending_[q]) && q - digitsStart < kMaxParameterDigits) {
                value = value * 10 + (pending_[q] - '0');
                ++q;
            }
            if (q > digitsStart) {
                value = negative ? -value : value;
                // 9999999999 becomes the int maximum and -9999999999 the int minimum.
                value = std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max());
                parameter = static_cast<int>(value);
                p = q;
            } else if (q >= size && !final) {
                return false;  // a '-' whose digits may follow
            }
        }
        if (p >= size && !final) {
            return false;  // the word, its number or its delimiter may go on in the next piece
        }
        // Only one blank is taken, so "\ql  Country" shows " Country".
        if (p < size && pending_[p] == ' ') {
            ++p;  // the blank that ends a control word belongs to it
        }
        pos_ = p;
        // The view into pending_ stays valid because nothing ControlWord calls changes pending_.
        ControlWord(std::string_view(pending_).substr(wordStart, wordEnd - wordStart), parameter);
        return true;
    }
    if (next == '\'') {
        // \'hh takes four bytes: backslash, quote and two hex digits.
        if (size - pos_ < 4 && !final) {
            return false;
        }
        // At the final read with fewer than four bytes both digits count as missing, so "\'4" at
        // the end drops the mark and shows "4".
        const int high = size - pos_ >= 4 ? HexDigitValue(pending_[pos_ + 2]) : -1;
        const int low = size - pos_ >= 4 ? HexDigitValue(pending_[pos_ + 3]) : -1;
        if (high < 0 || low < 0) {
            pos_ += 2;  // not a hexadecimal byte: drop the "\'"
            return true;
        }
        pos_ += 4;
        ignorable_ = false;
        ByteCharacter(static_cast<std::uint8_t>(high * 16 + low));
        return true;
    }
    // Any other byte after a backslash, a line end included, is a one-byte control symbol.
    pos_ = p + 1;
    ControlSymbol(next);
    return true;
}

void RtfReader::ControlWord(std::string_view word, std::optional<int> parameter) {
    Group& group = Top();
    // \bin is obeyed first, even in a skipped group, so its data cannot close the group early; a
    // missing or negative length skips nothing.
    if (word == "bin") {
        binaryLeft_ = static_cast<std::uint64_t>(std::max(parameter.value_or(0), 0));
        return;
    }
    // Nested groups copy Skip, so everything inside a skipped group stays hidden.
    if (group.destination == Destination::Skip) {
        return;
    }
    // After \* the first control word skips its group whatever the word is, known words included.
    if (ignorable_) {
        ignorable_ = false;
        group.destination = Destination::Skip;
        return;
    }
    // A listed destination skips the rest of the current group and every group nested in it.
    if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
        kSkippedDestinations.end()) {
        group.destination = Destination::Skip;
        return;
    }
    // Each \colortbl replaces the table read before it.
    if (word == "colortbl") {
        group.destination = Destination::ColorTable;
        colors_.clear();
        colorEntry_ = RtfColor{};
        colorEntrySet_ = false;
        return;
    }
    if (group.destination == Destination::ColorTable) {
        // Components are clamped to 0 to 255 and a missing parameter gives 0; other words in the
        // table are ignored without marking the entry as set.
        const auto component = static_cast<std::uint8_t>(std::clamp(parameter.value_or(0), 0, 255));
        if (word == "red") {
            colorEntry_.red = component;
        } else if (word == "green") {
            colorEntry_.green = component;
        } else if (word == "blue") {
            colorEntry_.blue = component;
        } else {
            return;
        }
        colorEntrySet_ = true;
        return;
    }
    if (fallbackLeft_ > 0) {
        --fallbackLeft_;  // a control word stands for one character of a \u fallback
        return;
    }
    const bool on = parameter.value_or(1) != 0;
    if (word == "u") {
        // Keeps the low 16 bits, so negative parameters name units above 0x7FFF: -10179 gives
        // 0xD83D and -8704 gives 0xDE00, a surrogate pair that Character joins.
        const auto unit = static_cast<char16_t>(parameter.value_or(0) & 0xFFFF);
        Character(unit);
        fallbackLeft_ = group.unicodeSkip;
    } else if (word == "uc") {
        // A missing parameter gives 1; the count belongs to the group, so it ends at its '}'.
        group.unicodeSkip = std::clamp(parameter.value_or(1), 0, kMaxUnicodeSkip);
    } else if (word == "plain") {
        ResetCharacterFormat();
    } else if (word == "pard" || word == "ql") {
        group.alignment = RtfAlignment::Left;
    } else if (word == "qr") {
        group.alignment = RtfAlignment::Right;
    } else if (word == "qc") {
        group.alignment = RtfAlignment::Center;
    } else if (word == "qj") {
        group.alignment = RtfAlignment::Justify;
    } else if (word == "b") {
        group.bold = on;
    } else if (word == "i") {
        group.italic = on;
    } else if (word == "ul") {
        group.underline = on;
    } else if (word == "ulnone") {
        group.underline = false;
    } else if (word == "fs") {
        // A missing, zero or negative size gives 24 and a larger one is cut to 3276: \fs0, \fs and
        // \fs-4 give 24, \fs99999 gives 3276.
        const int size = parameter.value_or(kDefaultFontSize);
        group.fontSize = size > 0 ? std::min(size, kMaxFontSize) : kDefaultFontSize;
    } else if (word == "cf") {
        // Negative indexes become 0; an index past the table shows no colour, as Character checks.
        group.color = std::max(parameter.value_or(0), 0);
    } else if (word == "highlight") {
        // 0 means no highlight, which Character tests for.
        group.highlight = std::max(parameter.value_or(0), 0);
    } else if (word == "par") {
        EndParagraph();
    } else if (const char32_t named = NamedCharacter(word); named != 0) {
        Character(named);
    }
}

void RtfReader::ControlSymbol(char symbol) {
    switch (symbol) {
        // The flag holds until the next control word, brace, text byte, hex byte or escaped
        // character.
        case '*':
            ignorable_ = true;
            return;
        // Escaped characters are text and cancel a pending \*.
        case '\\':
        case '{':
        case '}':
            ignorable_ = false;
            Character(static_cast<unsigned char>(symbol));
            return;
        case '~':
            Character(0x00A0);
            return;
        case '_':
            Character(0x2011);
            return;
        // Only in the text destination; in the colour table or a skipped group the mark is
        // ignored.
        case '\n':
        case '\r':
            // A backslash before a line end is a paragraph mark.
            if (Top().destination == Destination::Text) {
                EndParagraph();
            }
            return;
        default:
            return;  // \- (optional hyphen) and unknown symbols show nothing
    }
}

void RtfReader::ByteCharacter(std::uint8_t byte) {
    // Only 0x80 to 0x9F differ from Latin-1; every other byte is its own code point, so 0x80 gives
    // U+20AC and 0xE9 gives U+00E9.
    Character(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char32_t{byte});
}

void RtfReader::Character(char32_t code) {
    Group& group = Top();
    if (fallbackLeft_ > 0) {
        --fallbackLeft_;
        return;
    }
    if (group.destination == Destination::Skip) {
        return;
    }
    if (group.destination == Destination::ColorTable) {
        // Only ';' matters in the colour table: it closes an entry, and an entry with no component
        // set stays empty, so a leading ";" makes index 0 mean the view's own colour.
        if (code == U';') {
            colors_.push_back(colorEntrySet_ ? std::optional<RtfColor>(colorEntry_) : std::nullopt);
            colorEntry_ = RtfColor{};
            colorEntrySet_ = false;
        }
        return;
    }
    // A high surrogate waits for its low half; a second one replaces it and the first becomes
    // U+FFFD. The nested call sees highSurrogate_ already 0, so it goes no deeper.
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (highSurrogate_ != 0) {
            highSurrogate_ = 0;
            Character(0xFFFD);
        }
        highSurrogate_ = static_cast<char16_t>(code);
        return;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) {
        if (highSurrogate_ == 0) {
            // A low surrogate with no high one before it becomes U+FFFD.
            code = 0xFFFD;
        } else {
            // 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (code - 0xDC00);
            highSurrogate_ = 0;
        }
    } else if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        Character(0xFFFD);
    }
    RtfRun format;
    format.bold = group.bold;
    format.italic = group.italic;
    format.underline = group.underline;
    format.fontSize = group.fontSize;
    // An index at or past the end of the table leaves the colour empty.
    if (static_cast<std::size_t>(group.color) < colors_.size()) {
        format.color = colors_[static_cast<std::size_t>(group.color)];
    }
    if (group.highlight > 0 && static_cast<std::size_t>(group.highlight) < colors_.size()) {
        format.highlight = colors_[static_cast<std::size_t>(group.highlight)];
    }
    // The paragraph takes the alignment in force at its latest character until EndParagraph sets
    // the one in force at the mark.
    open_.alignment = group.alignment;
    // A character joins the last run when every format field matches, even across groups, so
    // "{\highlight0 n}{\highlight9 o}" gives the one run "no".
    if (open_.runs.empty() || open_.runs.back().bold != format.bold ||
        open_.runs.back().italic != format.italic ||
        open_.runs.back().underline != format.underline ||
        open_.runs.back().fontSize != format.fontSize || open_.runs.back().color != format.color ||
        open_.runs.back().highlight != format.highlight) {
        open_.runs.push_back(std::move(format));
    }
    AppendUtf8(open_.runs.back().text, code);
}

void RtfReader::EndParagraph() {
    // A high surrogate left waiting goes into the paragraph being closed as U+FFFD.
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        Character(0xFFFD);
    }
    // The alignment is the one in force at the mark, so "\qc a\ql\par" closes a left-aligned
    // paragraph.
    open_.alignment = Top().alignment;
    closed_.push_back(std::move(open_));
    open_ = RtfParagraph{};
    // The next paragraph starts with the same alignment, which Finish keeps if it never gets text.
    open_.alignment = Top().alignment;
}

void RtfReader::ResetCharacterFormat() {
    Group& group = Top();
    group.bold = false;
    group.italic = false;
    group.underline = false;
    group.fontSize = kDefaultFontSize;
    group.color = 0;
    group.highlight = 0;
}

std::vector<RtfParagraph> ReadRtf(std::string_view rtf) {
    RtfReader reader;
    reader.Feed(rtf);
    reader.Finish();
    std::vector<RtfParagraph> paragraphs = reader.TakeParagraphs();
    // The open paragraph is always appended, so the result is never empty: "" gives one empty
    // left-aligned paragraph and "a\par" gives two.
    paragraphs.push_back(reader.OpenParagraph());
    return paragraphs;
}

}  // namespace zantrix
