// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "tools/shared/tool_export.h"

namespace zantrix {

// The mark an HTML document puts where HtmlPdf draws its picture: an image that names it, which no
// escaped text can become.
inline constexpr char kPdfPictureMark[] = "<img src=\"zantrix:picture\" alt=\"\">";

// An HTML document as an A4 PDF in portrait, laid out by Qt's rich text (its tables and the style
// it reads; a page break keeps a table's header row with each part of the table), with the SVG
// picture `svg` drawn as vectors, as wide as the text, where the document holds kPdfPictureMark;
// each page numbered at its foot ("page 2 of 3"). Fails, saying why, where the document has no
// such mark, the picture does not read or the PDF cannot be painted.
ExportBytes HtmlPdf(const QString& title, const QString& html, const QByteArray& svg);

}  // namespace zantrix
