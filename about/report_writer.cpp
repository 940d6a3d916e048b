// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/report_writer.h"

#include "about/rtf_gen.h"
#include "about/string_op.h"

namespace zantrix {

// A label of 22 characters or more gets no padding, so its value follows it with no blank between
// them.
void AppendSupportLine(std::string& support, std::string_view label, std::string_view value) {
    support += PadText(label, kSupportLabelWidth, kAlignLeft, " ");
    support += value;
    support += "\r\n";
}

void ReportWriter::Run(std::string_view text, bool newLine, bool bold, bool italic, int alignment) {
    // Every run is shown at once, so the whole document is set in the view again after each run.
    // Text colour 0 maps to \cf1, and kNoColor gives no background.
    RtfAppend(view_, rtf_, text, newLine, bold, italic, false, 0, alignment, kNoColor, true);
}

void ReportWriter::Heading(std::string_view text) {
    Run(text, true, true, false, kAlignLeft);
}

void ReportWriter::Label(std::string_view label) {
    Run(PadText(label, kReportLabelWidth, kAlignLeft, " "), false, false, true, kAlignLeft);
}

void ReportWriter::Value(std::string_view value) {
    Run(value, true, false, false, kAlignLeft);
}

void ReportWriter::EmptyLine() {
    // An empty run with a new line still emits "\par", and that is what makes the blank line.
    Run("", true, false, true, kAlignLeft);
}

void ReportWriter::ListHeading(std::string_view text) {
    Run(text, true, true, false, kAlignCentre);
}

void ReportWriter::PathLine(std::string_view folder) {
    Run("(path: " + std::string(folder) + ")", true, false, true, kAlignCentre);
}

void ReportWriter::CentredEmptyLine() {
    Run("", true, true, false, kAlignCentre);
}

void ReportWriter::ListRow(std::string_view nameField, std::string_view version) {
    // No separator goes between the two parts, so only the name field's own padding sets the
    // version apart.
    Run(std::string(nameField) + std::string(version), true, false, false, kAlignLeft);
}

}  // namespace zantrix
