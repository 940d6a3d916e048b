// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtf/rich_text_view.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "platform/twips/layout_font.h"

namespace zantrix {

namespace {

Qt::Alignment ToQt(RtfAlignment alignment) {
    switch (alignment) {
        case RtfAlignment::Right:
            return Qt::AlignRight;
        case RtfAlignment::Center:
            return Qt::AlignHCenter;
        case RtfAlignment::Justify:
            return Qt::AlignJustify;
        case RtfAlignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat ToQt(const RtfRun& run) {
    QTextCharFormat format;
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    format.setFontPointSize(run.fontSize / 2.0);
    if (run.color) {
        format.setForeground(QColor(run.color->red, run.color->green, run.color->blue));
    }
    if (run.highlight) {
        format.setBackground(QColor(run.highlight->red, run.highlight->green, run.highlight->blue));
    }
    return format;
}

}  // namespace

RichTextView::RichTextView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
}

// The widget's font, which QTextEdit passes on to its document as the default font.
void RichTextView::SetFontName(const QString& name) {
    QFont face = font();
    face.setFamilies(FacesWithFallbacks(name));
    setFont(face);
}

QString RichTextView::FontName() const {
    const QStringList faces = font().families();
    return faces.isEmpty() ? font().family() : faces.front();
}

void RichTextView::SetText(const QString& text) {
    ClearDocument();
    rtf_.clear();
    QTextCursor(document()).insertText(text);
}

QString RichTextView::Text() const {
    return document()->toPlainText();
}

void RichTextView::ClearDocument() {
    document()->clear();
    resumeReader_.reset();
    resumeOffset_ = 0;
    closedBlocks_ = 0;
    blockEmpty_ = true;
}

void RichTextView::SetTextRTF(std::string text) {
    const std::string_view rtf = text;
    // One edit block: the document is laid out once for the whole change, not once for every
    // paragraph and run taken away or written.
    QTextCursor edit(document());
    edit.beginEditBlock();
    RtfReader reader;
    std::size_t from = 0;
    if (resumeReader_ && closedBlocks_ < document()->blockCount() && rtf.size() >= resumeOffset_ &&
        std::string_view(rtf_).substr(0, resumeOffset_) == rtf.substr(0, resumeOffset_)) {
        // Keep the complete paragraphs; take away the ones read after the resume point.
        reader = *resumeReader_;
        from = resumeOffset_;
        QTextCursor cursor(document()->findBlockByNumber(closedBlocks_));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        blockEmpty_ = true;
    } else {
        ClearDocument();
    }
    // Documents grow before their closing brace: the next one is likely to share everything
    // before it, so that is where reading resumes next time.
    const std::size_t lastBrace = rtf.rfind('}');
    const std::size_t resume =
        lastBrace != std::string_view::npos && lastBrace >= from ? lastBrace : rtf.size();
    reader.Feed(rtf.substr(from, resume - from));
    for (const RtfParagraph& paragraph : reader.TakeParagraphs()) {
        Render(paragraph);
        ++closedBlocks_;
        blockEmpty_ = false;
    }
    resumeReader_ = reader;
    resumeOffset_ = resume;

    reader.Feed(rtf.substr(resume));
    reader.Finish();
    for (const RtfParagraph& paragraph : reader.TakeParagraphs()) {
        Render(paragraph);
        blockEmpty_ = false;
    }
    Render(reader.OpenParagraph());
    blockEmpty_ = false;
    edit.endEditBlock();
    rtf_ = std::move(text);
}

// Writes a paragraph into the current block when that is the empty one waiting for it,
// otherwise into a new block at the end.
void RichTextView::Render(const RtfParagraph& paragraph) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat blockFormat;
    blockFormat.setAlignment(ToQt(paragraph.alignment));
    if (blockEmpty_) {
        cursor.setBlockFormat(blockFormat);
    } else {
        cursor.insertBlock(blockFormat, QTextCharFormat());
    }
    for (const RtfRun& run : paragraph.runs) {
        QString text = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        cursor.insertText(text, ToQt(run));
    }
}

void RichTextView::SetSelStart(qsizetype position) {
    const qsizetype last = std::max<qsizetype>(0, document()->characterCount() - 1);
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(std::clamp<qsizetype>(position, 0, last)));
    setTextCursor(cursor);
    ensureCursorVisible();
}

qsizetype RichTextView::SelStart() const {
    return textCursor().position();
}

void RichTextView::Refresh() {
    viewport()->repaint();
}

}  // namespace zantrix
