// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTextEdit>

#include <optional>
#include <string>
#include <string_view>

#include "platform/rtf/rtf_reader.h"

namespace zantrix {

// A read-only rich-text view that shows RTF documents, with the operations the reports use: font
// name, plain text, set and read back the RTF document, caret position and repaint. It reads the
// documents with RtfReader and shows them in its QTextDocument.
//
// Reports are built by handing the view the whole document again after every appended run. When
// the new document starts with everything of the shown one up to its last closing brace, the
// view reads only what follows that point (from a copy of the reader kept there) and replaces
// only the paragraphs after the last complete one, so building a report costs time in proportion
// to its length, not to its length squared.
class RichTextView : public QTextEdit {
  public:
    explicit RichTextView(QWidget* parent = nullptr);

    // The face of all text; sizes and styles come from the document. Windows faces that this
    // computer lacks fall back to a face of the same kind (a fixed-pitch one for the console
    // faces), so that columns of a report stay aligned.
    void SetFontName(const QString& name);
    QString FontName() const;

    // Shows plain text; the RTF read back is then empty until a document is set.
    void SetText(const QString& text);
    QString Text() const;

    void SetTextRTF(std::string rtf);
    const std::string& TextRTF() const { return rtf_; }

    // Puts the caret at a character position (cut to the document's length) and scrolls to it.
    void SetSelStart(qsizetype position);
    qsizetype SelStart() const;

    // Repaints at once, so that a report being built shows each new line.
    void Refresh();

  private:
    void ClearDocument();
    void Render(const RtfParagraph& paragraph);

    std::string rtf_;
    std::optional<RtfReader> resumeReader_;  // the reader at resumeOffset_ of rtf_
    std::size_t resumeOffset_ = 0;
    int closedBlocks_ = 0;    // blocks of paragraphs that resumeReader_ has handed out
    bool blockEmpty_ = true;  // the next paragraph goes into the current, empty block
};

}  // namespace zantrix
