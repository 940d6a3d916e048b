// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/tool_export.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <vector>

#include "platform/files/file_replace.h"

namespace zantrix {

namespace {

// Every export failure reaches the user in this one form: Cannot write "path": reason.
void ReportFailure(ToolPrompts& prompts, const QString& path, const QString& reason) {
    prompts.ShowMessage(QStringLiteral("Cannot write \"%1\": %2").arg(path, reason));
}

// Runs `draw` on a painter of `device`, whose bytes go to `bytes`.
ExportBytes Paint(QPaintDevice& device, const QByteArray& bytes, const QString& what,
                  const std::function<void(QPainter&)>& draw) {
    // Failing to begin, failing to end, or ending with an empty buffer all count as failure, so a
    // device that wrote nothing never becomes an empty file. bytes is read only after end(), once
    // the painter has finished with the device.
    QPainter painter;
    if (!painter.begin(&device)) {
        return ExportBytes::Failed(QStringLiteral("the %1 could not be started").arg(what));
    }
    draw(painter);
    if (!painter.end() || bytes.isEmpty()) {
        return ExportBytes::Failed(QStringLiteral("the %1 could not be finished").arg(what));
    }
    return {bytes, QString()};
}

}  // namespace

// The buffer writes into the local bytes. On failure, the writer's own error string is added to
// the reason.
ExportBytes EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image)) {
        return ExportBytes::Failed(
            QStringLiteral("the PNG image could not be encoded (%1)").arg(writer.errorString()));
    }
    return {bytes, QString()};
}

// The view box equals the size from the origin, so one unit of draw's coordinates is one SVG unit.
ExportBytes PaintSvg(const QSize& size, const QString& title,
                     const std::function<void(QPainter&)>& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    return Paint(generator, bytes, QStringLiteral("SVG image"), draw);
}

ExportBytes PaintPdf(const QSize& size, const QString& title,
                     const std::function<void(QPainter&)>& draw) {
    // A pixel of the screen's 96 to the inch is 3/4 of a point.
    constexpr int kPixelsPerInch = 96;
    constexpr double kPointsPerPixel = 72.0 / kPixelsPerInch;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zantrix"));
    writer.setResolution(kPixelsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * kPointsPerPixel, QPageSize::Point,
                                               QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    return Paint(writer, bytes, QStringLiteral("PDF document"), draw);
}

// Bytes that carry a failure are reported and never written. Otherwise the file is replaced whole
// with a path in the file system's encoding, and a replace failure is reported with its reason.
bool WriteExport(ToolPrompts& prompts, const QString& path, const ExportBytes& made) {
    if (!made.failure.isEmpty()) {
        ReportFailure(prompts, path, made.failure);
        return false;
    }
    const auto failure = ReplaceFileContents(
        QFile::encodeName(path).toStdString(),
        std::string_view(made.bytes.constData(), static_cast<std::size_t>(made.bytes.size())));
    if (failure) {
        ReportFailure(prompts, path, QString::fromStdString(failure->Reason()));
        return false;
    }
    return true;
}

bool ExportToFile(ToolPrompts& prompts, const std::string& title,
                  std::span<const ExportFormat> formats,
                  const std::function<ExportBytes(ExportFormat)>& make) {
    // One filter per format, in the same order, so the dialog's filter index is an index into
    // formats.
    std::vector<FileFilter> filters;
    for (const ExportFormat format : formats) {
        filters.push_back(ExportFilter(format));
    }
    const std::optional<SaveChoice> choice =
        prompts.ChooseSaveFile({.mode = FileDialogRequest::Mode::Save,
                                .title = title,
                                .filters = std::move(filters),
                                .confirmReplace = true,
                                .existingFoldersOnly = true});
    // A cancelled dialog returns false without any message.
    if (!choice) {
        return false;
    }
    // The path is encoded as it will be for writing, so the suffix is read from the same name.
    const ExportChoice chosen =
        ChooseExportFormat(QFile::encodeName(choice->path).toStdString(), formats, choice->filter);
    if (!chosen.format) {
        ReportFailure(prompts, choice->path, QString::fromStdString(chosen.refusal));
        return false;
    }
    // make runs only once a format is settled, so no bytes are produced for a refused name.
    return WriteExport(prompts, choice->path, make(*chosen.format));
}

}  // namespace zantrix
