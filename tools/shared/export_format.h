// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dialogs/file_dialog_request.h"

namespace zantrix {

// The file formats the tool windows export.
enum class ExportFormat { Png, Svg, Pdf, Csv, Html };

// "png": the suffix of a file in the format, without its point.
std::string_view ExportSuffix(ExportFormat format);
// "PNG": the format's name in messages.
std::string_view ExportName(ExportFormat format);
// The save dialog's filter for the format, with its suffix as the default one.
FileFilter ExportFilter(ExportFormat format);

// The format of an export, or why the file is not written.
struct ExportChoice {
    std::optional<ExportFormat> format;
    std::string refusal;
};

// The format in which the file `path`, chosen in a save dialog that offered `offered` (its
// filters, in order) with filter number `filter` selected, is written. A suffix of a known
// format typed with the name (".png", ".SVG", ".pdf", ".csv") chooses that format, whatever the
// filter ("a.htm" is HTML too); another name is written in the filter's format (the first offered
// when the filter is unknown). The name is never changed: the dialog asked before replacing
// exactly that file. A known suffix of a format that the dialog did not offer ("a.csv" for an
// image) is refused rather than written in another format.
ExportChoice ChooseExportFormat(std::string_view path, std::span<const ExportFormat> offered,
                                int filter);

}  // namespace zantrix
