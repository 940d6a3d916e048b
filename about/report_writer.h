// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zantrix {

class RichTextView;

// Width of a report row's label and of a driver row's name field, in characters.
inline constexpr int kReportLabelWidth = 20;
// Width of the label field of a support-text line.
inline constexpr int kSupportLabelWidth = 22;

// Appends a support-text line: the label padded with blanks to 22 characters (a longer label is
// not cut), the value, CR LF.
void AppendSupportLine(std::string& support, std::string_view label, std::string_view value);

// Writes the runs of one of the About window's reports into its view and buffer, each run shown
// at once so that the report visibly grows, and support lines into the support text.
class ReportWriter {
  public:
    ReportWriter(RichTextView& view, std::string& rtf, std::string& support)
        : view_(view), rtf_(rtf), support_(support) {}

    void Heading(std::string_view text);      // bold, on a line of its own
    void Label(std::string_view label);       // italic, padded to 20 characters
    void Value(std::string_view value);       // plain, ends the line
    void EmptyLine();                         // an italic empty line
    void ListHeading(std::string_view text);  // bold, centred
    void PathLine(std::string_view folder);   // "(path: <folder>)", italic, centred
    void CentredEmptyLine();                  // a bold, centred empty line
    void ListRow(std::string_view nameField, std::string_view version);

    // A label run and a value run.
    void Row(std::string_view label, std::string_view value) {
        Label(label);
        Value(value);
    }

    void SupportLine(std::string_view label, std::string_view value) {
        AppendSupportLine(support_, label, value);
    }
    std::string& Support() { return support_; }

  private:
    void Run(std::string_view text, bool newLine, bool bold, bool italic, int alignment);

    RichTextView& view_;
    std::string& rtf_;
    std::string& support_;
};

}  // namespace zantrix
