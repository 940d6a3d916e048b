// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/html_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

namespace zantrix {

namespace {

// Renders an HTML report into an A4 PDF held in memory, with one SVG chart drawn as vectors where
// the report holds its mark image. HtmlPdf lays the HTML out in a QTextDocument measured on the
// PDF writer. PlacePicture then swaps the mark for a custom text object that carries the SVG bytes
// under kPictureSvg, and SvgTextObject sizes and paints that object when the layout asks. The
// document is painted one page at a time, each page followed by its number in a band below the
// text.
constexpr int kPictureObject = QTextFormat::UserObject + 1;
constexpr int kPictureSvg = QTextFormat::UserProperty + 1;

// The page's margins and the band at its foot that holds the page's number, in millimetres.
constexpr double kSideMargin_mm = 12.0;
// The foot band sits inside the lower margin: the writer's bottom margin is 15 − 8 = 7 mm, and
// HtmlPdf cuts the 8 mm above it from the text's page height.
constexpr double kEndMargin_mm = 15.0;
constexpr double kFoot_mm = 8.0;

// Draws an SVG picture held in the document as vectors, as wide as the text and as high as its
// own proportions make it.
class SvgTextObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override {
        const QSvgRenderer renderer(format.property(kPictureSvg).toByteArray());
        const QSizeF own = renderer.defaultSize();
        // The width is the room inside the document margin, less one unit, and the height keeps
        // the SVG's aspect: a default size of 800 × 450 at a width of 1000 gives 1000 × 562.5.
        const double width = document->textWidth() - 2.0 * document->documentMargin() - 1.0;
        // An SVG with no default size, or a page with no room, gets an empty size instead of a
        // division by a zero width.
        if (own.isEmpty() || width <= 0.0) {
            return {};
        }
        return {width, width * own.height() / own.width()};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        QSvgRenderer renderer(format.property(kPictureSvg).toByteArray());
        renderer.render(painter, rect);
    }
};

// The picture in the place of the document's mark; false where there is no mark.
bool PlacePicture(QTextDocument& document, const QByteArray& svg) {
    const QString mark = QStringLiteral("zantrix:picture");
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat() || format.toImageFormat().name() != mark) {
                continue;
            }
            // The return comes straight after this edit, so the block and fragment iterators are
            // never used on the changed document, and only the first mark is replaced.
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat picture;
            picture.setObjectType(kPictureObject);
            picture.setProperty(kPictureSvg, svg);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), picture);
            return true;
        }
    }
    return false;
}

}  // namespace

ExportBytes HtmlPdf(const QString& title, const QString& html, const QByteArray& svg) {
    if (!QSvgRenderer(svg).isValid()) {
        return ExportBytes::Failed(QStringLiteral("the chart could not be read"));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zantrix"));
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kSideMargin_mm, kEndMargin_mm, kSideMargin_mm, kEndMargin_mm - kFoot_mm),
        QPageLayout::Millimeter));

    // Laid out for the writer, so that a font's points are the page's.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    SvgTextObject pictures;
    document.documentLayout()->registerHandler(kPictureObject, &pictures);
    document.setHtml(html);
    if (!PlacePicture(document, svg)) {
        return ExportBytes::Failed(QStringLiteral("the report has no place for its chart"));
    }
    // The paint rectangle in device pixels less the foot band is the text height per page; at 1200
    // dpi the foot is 8 / 25.4 × 1200 ≈ 378 pixels.
    const QRectF area = writer.pageLayout().paintRectPixels(writer.resolution());
    const double foot = kFoot_mm / 25.4 * writer.resolution();
    const QSizeF page(area.width(), area.height() - foot);
    document.setPageSize(page);

    QPainter painter;
    if (!painter.begin(&writer)) {
        return ExportBytes::Failed(QStringLiteral("the PDF document could not be started"));
    }
    QFont footFont = document.defaultFont();
    footFont.setPointSizeF(8.0);
    const int pages = document.pageCount();
    for (int p = 0; p < pages; ++p) {
        // The writer already stands on its first page, so a new page is asked for only from the
        // second on.
        if (p > 0 && !writer.newPage()) {
            painter.end();
            return ExportBytes::Failed(QStringLiteral("the PDF document could not be finished"));
        }
        painter.save();
        // Shifting up by p page heights and drawing only that slice puts page p's text at the top
        // of the sheet; save and restore keep the shift off the foot.
        painter.translate(0.0, -p * page.height());
        document.drawContents(&painter,
                              QRectF(0.0, p * page.height(), page.width(), page.height()));
        painter.restore();
        painter.setFont(footFont);
        painter.drawText(QRectF(0.0, page.height(), page.width(), foot),
                         Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("page %1 of %2").arg(p + 1).arg(pages));
    }
    if (!painter.end() || bytes.isEmpty()) {
        return ExportBytes::Failed(QStringLiteral("the PDF document could not be finished"));
    }
    return {bytes, QString()};
}

}  // namespace zantrix

#include "html_pdf.moc"
