// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zantrix {

class RichTextView;

// Builds a report as an RTF document in a buffer owned by the caller, one run of text at a time,
// and shows it in a rich-text view. The buffer holds the colour table followed by one group per
// run; the document's outer group is added when it is shown.

// The colour table every report starts with; its entries are numbered from 1.
inline constexpr std::string_view kReportColorTable =
    "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
    "\\red0\\green0\\blue255;\\red127\\green127\\blue127;\\red0\\green127\\blue0;"
    "\\red255\\green128\\blue0;\\red255\\green255\\blue255;}";

// Colour arguments are Windows colour values (0x00BBGGRR); -1 (or any value the table lacks)
// means no background.
inline constexpr std::int64_t kNoColor = -1;
enum ReportAlignment : int { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };

// The font size of all reports in half-points, set by RtfBegin and RtfShow; the last call wins.
int ReportFontSize();

// "\cfN" for a colour of the table, "\cf1" (black) for any other value.
std::string TextColorCode(std::int64_t color);
// "\highlightN" for a colour of the table, nothing for any other value.
std::string BackgroundCode(std::int64_t color);
// "\ql", "\qr", "\qc" for 0, 1, 2; nothing for any other value.
std::string AlignmentCode(int alignment);

// The text of a run as RTF: backslashes and braces escaped, characters beyond ASCII written as
// \uN with a "?" for readers that lack them.
std::string RtfRunText(std::string_view text);

// Starts a report: the buffer becomes the colour table, the view takes the font name and shows
// an empty document.
void RtfBegin(RichTextView& view, std::string& buffer, std::string_view fontName, int size);

// Appends one run: "{" + codes (\b, \i, \ul, text colour, background, alignment, in this order)
// + " " + text (+ "\par" for a new line) + "}". With show set, shows the whole document.
void RtfAppend(RichTextView& view, std::string& buffer, std::string_view text, bool newLine,
               bool bold, bool italic, bool underline, std::int64_t textColor, int alignment,
               std::int64_t background, bool show);

// Shows "{\plain\fs<size>" + buffer + "}" in the view with the caret at its end, and repaints.
void RtfShow(RichTextView& view, const std::string& buffer, int size);

}  // namespace zantrix
