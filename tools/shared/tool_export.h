// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <span>
#include <string>

#include "tools/shared/export_format.h"
#include "tools/shared/tool_prompts.h"

namespace zantrix {

// The bytes of an exported file, or why they could not be made (an encoder or a painter that
// failed): a failure is never written as an empty file.
struct ExportBytes {
    QByteArray bytes;
    QString failure;  // empty when the bytes are good

    static ExportBytes Failed(const QString& reason) { return {QByteArray(), reason}; }
};

// The encoders of the tool windows' exports. Each reports a failure of its encoder or painter
// instead of giving back what it may have written.
ExportBytes EncodePng(const QImage& image);
// An SVG image of `size` (its view box from the origin), painted by `draw`.
ExportBytes PaintSvg(const QSize& size, const QString& title,
                     const std::function<void(QPainter&)>& draw);
// A PDF document of one page of `size` pixels at 96 to the inch, without margins, painted by
// `draw` in those pixels.
ExportBytes PaintPdf(const QSize& size, const QString& title,
                     const std::function<void(QPainter&)>& draw);

// The one way a tool window exports a file. A save dialog titled `title` offers `formats` (each
// filter's suffix is added to a name typed without one before the dialog asks about replacing a
// file); ChooseExportFormat takes the format from the typed name and the chosen filter; `make`
// produces the bytes in that format; and the file is replaced whole. Every failure is shown with
// the file's name and the reason, and leaves any old file as it was. Returns whether the file was
// written; a cancelled dialog writes nothing and says nothing.
bool ExportToFile(ToolPrompts& prompts, const std::string& title,
                  std::span<const ExportFormat> formats,
                  const std::function<ExportBytes(ExportFormat)>& make);

// The last step of ExportToFile, for a caller that knows the file already.
bool WriteExport(ToolPrompts& prompts, const QString& path, const ExportBytes& made);

}  // namespace zantrix
