// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/plot_view.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsLayout>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <algorithm>

#include "tools/shared/user_preferences.h"

namespace zantrix {

namespace {

// Lays the chart out at `size` with `title` as its title, at once: the export draws it before any
// event could.
void LayOut(QChart& chart, const QSizeF& size, const QString& title) {
    chart.setTitle(title);
    chart.resize(size);
    // Flushes the chart's pending layout request and then activates the layout, so the new size
    // and title take effect before the caller renders rather than on a later pass of the event
    // loop.
    QCoreApplication::sendPostedEvents(&chart, QEvent::LayoutRequest);
    if (QGraphicsLayout* layout = chart.layout()) {
        layout->activate();
    }
}

}  // namespace

PlotView::PlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    // Tracking delivers move events while no button is held, so onPointerMoved follows the pointer
    // as it hovers.
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
    // Either callback may be unset; the base class still gets every event so the chart's own
    // handling keeps working.
    if (onPointerMoved) {
        onPointerMoved(event->position());
    }
    QChartView::mouseMoveEvent(event);
}

void PlotView::leaveEvent(QEvent* event) {
    if (onPointerLeft) {
        onPointerLeft();
    }
    QChartView::leaveEvent(event);
}

QString ChartTitleLine(const QString& subject, const QDate& date) {
    // The subject and an ISO yyyy-MM-dd date, joined by an em dash.
    return subject + QStringLiteral(" \u2014 ") + date.toString(Qt::ISODate);
}

ExportBytes ChartImageBytes(QChartView& view, ExportFormat format, const QString& titleLine,
                            const ImageSize& size) {
    // A table is refused before the chart is touched, so a CSV request leaves the view exactly as
    // shown.
    if (format == ExportFormat::Csv) {
        return ExportBytes::Failed(QStringLiteral("a chart is no table"));
    }
    QChart& chart = *view.chart();
    const QSize page(size.width, size.height);
    // The title line in a font that grows with the image, on a band of twice its height.
    QFont font = chart.titleFont();
    font.setBold(true);
    // The font scales with the page height and is kept between 12 and 64 px: a 900 px page gives
    // 20 px, a 300 px page gives 6 and is raised to 12, a 4500 px page gives 100 and is cut to 64.
    font.setPixelSize(std::clamp(page.height() / 45, 12, 64));
    const int band = 2 * QFontMetrics(font).height();
    const QRectF area(0, band, page.width(), page.height() - band);

    // The shown size and title are saved so that they can be restored once the export has been
    // drawn.
    const QSizeF shownSize = chart.size();
    const QString shownTitle = chart.title();
    // Lays the chart out with no title of its own, since the title line is painted by hand in the
    // band above it.
    LayOut(chart, area.size(), QString());
    const auto draw = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(QRect(QPoint(0, 0), page), Qt::white);
        painter.setFont(font);
        painter.setPen(chart.titleBrush().color());
        painter.drawText(QRectF(0, 0, page.width(), band), Qt::AlignCenter, titleLine);
        // Copies the chart's area of the scene, starting at the chart's position, into the region
        // below the band.
        chart.scene()->render(&painter, area, QRectF(chart.pos(), area.size()));
    };
    ExportBytes made;
    switch (format) {
        case ExportFormat::Png: {
            QImage image(page, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            draw(painter);
            painter.end();
            // The painter is ended first so that every stroke is in the image before it is
            // encoded.
            made = EncodePng(image);
            break;
        }
        case ExportFormat::Svg:
            made = PaintSvg(page, titleLine, draw);
            break;
        case ExportFormat::Pdf:
            made = PaintPdf(page, titleLine, draw);
            break;
        case ExportFormat::Csv:
        // No image is drawn for these formats; `made` stays default-constructed.
        case ExportFormat::Html:
            break;
    }
    // The view is restored on every path through the switch.
    LayOut(chart, shownSize, shownTitle);
    return made;
}

bool ExportChartImage(ToolPrompts& prompts, QChartView& view, const QString& subject) {
    const QSettings settings = UserPreferences();
    const std::optional<ImageSize> size =
        prompts.ChooseImageSize(ReadImageSize(LookupIn(settings)));
    // A cancelled size prompt ends the command before any file is asked for.
    if (!size) {
        return false;
    }
    // The size is kept as soon as it is chosen, so it is proposed next time even when the file
    // prompt is cancelled.
    KeepChoices(ImageSizeEntries(*size));
    const QString titleLine = ChartTitleLine(subject, QDate::currentDate());
    static constexpr ExportFormat kImages[] = {ExportFormat::Png, ExportFormat::Svg,
                                               ExportFormat::Pdf};
    return ExportToFile(prompts, "Export Image", kImages, [&](ExportFormat format) {
        return ChartImageBytes(view, format, titleLine, *size);
    });
}

}  // namespace zantrix
