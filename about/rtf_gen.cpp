// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/rtf_gen.h"

#include <QString>

#include <utility>

#include "about/string_op.h"
#include "platform/rtf/rich_text_view.h"
#include "platform/utf/utf.h"

namespace zantrix {

namespace {

// Until a report starts, the size the About window uses.
int reportFontSize = 20;

// The colour values the table holds, by index; silver and the medium green show as the table's
// grey and dark green.
constexpr std::int64_t kTableColors[] = {0, 255, 65280, 16711680, 12632256, 49152, 33023, 16777215};

// The number returned matches the \colortbl entries, whose slot 0 is the table's empty first
// entry. A return of 0 means the colour is not in the table.
int ColorIndex(std::int64_t color) {
    for (int i = 0; i < static_cast<int>(std::size(kTableColors)); ++i) {
        if (kTableColors[i] == color) {
            // The i + 1 skips the table's empty first entry, so colour 0 (black), at index 0,
            // becomes \cf1.
            return i + 1;
        }
    }
    return 0;
}

void AppendUnicodeUnit(std::string& out, char16_t unit) {
    // RTF writes \u parameters as signed 16-bit numbers.
    out += "\\u" + NumText(static_cast<std::int16_t>(unit)) + "?";
}

}  // namespace

int ReportFontSize() {
    return reportFontSize;
}

std::string TextColorCode(std::int64_t color) {
    const int index = ColorIndex(color);
    // A colour outside the table falls back to entry 1, so every run always carries a colour code.
    return "\\cf" + NumText(index == 0 ? 1 : index);
}

std::string BackgroundCode(std::int64_t color) {
    const int index = ColorIndex(color);
    return index == 0 ? std::string() : "\\highlight" + NumText(index);
}

std::string AlignmentCode(int alignment) {
    switch (alignment) {
        case kAlignLeft:
            return "\\ql";
        case kAlignRight:
            return "\\qr";
        case kAlignCentre:
            return "\\qc";
        default:
            return {};
    }
}

std::string RtfRunText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // NextUtf8 reads one character and moves pos past it. That is what moves the loop forward.
        const char32_t code = NextUtf8(text, pos);
        if (code == U'\\' || code == U'{' || code == U'}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x10000) {
            AppendUnicodeUnit(out, static_cast<char16_t>(code));
        } else {
            AppendUnicodeUnit(out, static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            AppendUnicodeUnit(out, static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

void RtfBegin(RichTextView& view, std::string& buffer, std::string_view fontName, int size) {
    // The size is kept at namespace level, so a later RtfAppend with show set uses it.
    reportFontSize = size;
    buffer = kReportColorTable;
    view.SetFontName(QString::fromUtf8(fontName.data(), static_cast<qsizetype>(fontName.size())));
    view.SetText(QString());
    view.SetTextRTF("");
    // The view now holds the colour table and no runs, and the buffer is ready for RtfAppend to
    // add groups after it.
    view.SetTextRTF(buffer);
}

void RtfAppend(RichTextView& view, std::string& buffer, std::string_view text, bool newLine,
               bool bold, bool italic, bool underline, std::int64_t textColor, int alignment,
               std::int64_t background, bool show) {
    buffer += '{';
    if (bold) {
        buffer += "\\b";
    }
    if (italic) {
        buffer += "\\i";
    }
    if (underline) {
        buffer += "\\ul";
    }
    buffer += TextColorCode(textColor);
    buffer += BackgroundCode(background);
    buffer += AlignmentCode(alignment);
    // The blank ends the last control word, so text beginning with a letter is not read as part of
    // it. Without it, "\ql" followed by "abc" would become "\qlabc".
    buffer += ' ';
    buffer += RtfRunText(text);
    if (newLine) {
        buffer += "\\par";
    }
    buffer += '}';
    if (show) {
        RtfShow(view, buffer, reportFontSize);
    }
}

void RtfShow(RichTextView& view, const std::string& buffer, int size) {
    reportFontSize = size;
    std::string document;
    // The extra 16 bytes cover "{\plain\fs" (10 characters), the size digits and the closing
    // brace.
    document.reserve(buffer.size() + 16);
    document += "{\\plain\\fs";
    document += NumText(size);
    document += buffer;
    document += '}';
    view.SetTextRTF(std::move(document));
    view.SetSelStart(static_cast<qsizetype>(view.TextRTF().size()));
    view.Refresh();
}

}  // namespace zantrix
