// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shared/export_format.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "text/ascii.h"

namespace zantrix {

namespace {

struct FormatInfo {
    ExportFormat format;
    std::string_view suffix;
    std::string_view name;
    std::string_view filterLabel;
};

// Info dereferences its find result unchecked, so every ExportFormat value must have a row here.
constexpr std::array kFormats{
    FormatInfo{ExportFormat::Png, "png", "PNG", "PNG image"},
    FormatInfo{ExportFormat::Svg, "svg", "SVG", "SVG image"},
    FormatInfo{ExportFormat::Pdf, "pdf", "PDF", "PDF document"},
    FormatInfo{ExportFormat::Csv, "csv", "CSV", "CSV file"},
    FormatInfo{ExportFormat::Html, "html", "HTML", "HTML document"},
};

const FormatInfo& Info(ExportFormat format) {
    return *std::ranges::find(kFormats, format, &FormatInfo::format);
}

// The format a file name's suffix names, in any letter case.
std::optional<ExportFormat> FormatOfName(std::string_view path) {
    // extension() keeps the leading point: ".png" has size 4, a bare "." has size 1 and is
    // refused, and a name with no suffix gives an empty string.
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension.size() < 2) {
        return std::nullopt;
    }
    const std::string_view suffix = std::string_view(extension).substr(1);
    // "htm" is accepted as HTML besides the table's "html".
    if (EqualsIgnoringAsciiCase(suffix, "htm")) {
        return ExportFormat::Html;
    }
    for (const FormatInfo& info : kFormats) {
        if (EqualsIgnoringAsciiCase(suffix, info.suffix)) {
            return info.format;
        }
    }
    return std::nullopt;
}

// "PNG, SVG or PDF".
std::string NameList(std::span<const ExportFormat> formats) {
    // Three formats give "PNG, SVG or PDF", two give "PNG or SVG", and one gives its name alone.
    std::string list;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (i > 0) {
            list += i + 1 == formats.size() ? " or " : ", ";
        }
        list += ExportName(formats[i]);
    }
    return list;
}

}  // namespace

std::string_view ExportSuffix(ExportFormat format) {
    return Info(format).suffix;
}

std::string_view ExportName(ExportFormat format) {
    return Info(format).name;
}

FileFilter ExportFilter(ExportFormat format) {
    const FormatInfo& info = Info(format);
    // For PNG this gives the label "PNG image (*.png)", the single pattern "*.png" and the default
    // suffix "png".
    const std::string pattern = "*." + std::string(info.suffix);
    return {.label = std::string(info.filterLabel) + " (" + pattern + ")",
            .patterns = {pattern},
            .defaultSuffix = std::string(info.suffix)};
}

ExportChoice ChooseExportFormat(std::string_view path, std::span<const ExportFormat> offered,
                                int filter) {
    if (offered.empty()) {
        return {std::nullopt, "nothing to export"};
    }
    // A recognised suffix decides the format before the filter is consulted. It wins even when a
    // different offered filter was selected.
    if (const std::optional<ExportFormat> named = FormatOfName(path)) {
        if (std::ranges::find(offered, *named) == offered.end()) {
            return {std::nullopt, "the name ends in ." + std::string(ExportSuffix(*named)) +
                                      ", but this export writes " + NameList(offered)};
        }
        return {named, {}};
    }
    // A negative or too large filter index falls back to the first offered format. Names with an
    // unknown suffix, such as "a.txt", also take the filter's format.
    const bool known = filter >= 0 && static_cast<std::size_t>(filter) < offered.size();
    return {offered[known ? static_cast<std::size_t>(filter) : 0], {}};
}

}  // namespace zantrix
