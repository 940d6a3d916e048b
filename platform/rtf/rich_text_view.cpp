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
    format.setFontPointSize(run.font_size / 2.0);
    if (run.color) {
        format.setForeground(QColor(run.color->red, run.color->green, run.color->blue));
    }
    if (run.highlight) {
        format.setBackground(QColor(run.highlight->red, run.highlight->green, run.highlight->blue));
    }
    return format;
}

}  // namespace

QStringList FacesWithFallbacks(const QString& name) {
    const QString lower = name.toLower();
    QStringList faces{name};
    if (lower.contains(u"console") || lower.contains(u"courier") || lower.contains(u"consolas")) {
        faces << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono")
              << QStringLiteral("Monospace");
    } else if (lower.contains(u"times")) {
        faces << QStringLiteral("Liberation Serif") << QStringLiteral("DejaVu Serif");
    } else {
        faces << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    }
    return faces;
}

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
    resume_reader_.reset();
    resume_offset_ = 0;
    closed_blocks_ = 0;
    block_empty_ = true;
}

void RichTextView::SetTextRTF(std::string text) {
    const std::string_view rtf = text;
    // One edit block: the document is laid out once for the whole change, not once for every
    // paragraph and run taken away or written.
    QTextCursor edit(document());
    edit.beginEditBlock();
    RtfReader reader;
    std::size_t from = 0;
    if (resume_reader_ && closed_blocks_ < document()->blockCount() &&
        rtf.size() >= resume_offset_ &&
        std::string_view(rtf_).substr(0, resume_offset_) == rtf.substr(0, resume_offset_)) {
        // Keep the complete paragraphs; take away the ones read after the resume point.
        reader = *resume_reader_;
        from = resume_offset_;
        QTextCursor cursor(document()->findBlockByNumber(closed_blocks_));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        block_empty_ = true;
    } else {
        ClearDocument();
    }
    // Documents grow before their closing brace: the next one is likely to share everything
    // before it, so that is where reading resumes next time.
    const std::size_t last_brace = rtf.rfind('}');
    const std::size_t resume =
        last_brace != std::string_view::npos && last_brace >= from ? last_brace : rtf.size();
    reader.Feed(rtf.substr(from, resume - from));
    for (const RtfParagraph& paragraph : reader.TakeParagraphs()) {
        Render(paragraph);
        ++closed_blocks_;
        block_empty_ = false;
    }
    resume_reader_ = reader;
    resume_offset_ = resume;

    reader.Feed(rtf.substr(resume));
    reader.Finish();
    for (const RtfParagraph& paragraph : reader.TakeParagraphs()) {
        Render(paragraph);
        block_empty_ = false;
    }
    Render(reader.OpenParagraph());
    block_empty_ = false;
    edit.endEditBlock();
    rtf_ = std::move(text);
}

// Writes a paragraph into the current block when that is the empty one waiting for it,
// otherwise into a new block at the end.
void RichTextView::Render(const RtfParagraph& paragraph) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block_format;
    block_format.setAlignment(ToQt(paragraph.alignment));
    if (block_empty_) {
        cursor.setBlockFormat(block_format);
    } else {
        cursor.insertBlock(block_format, QTextCharFormat());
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
