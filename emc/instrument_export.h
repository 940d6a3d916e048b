// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "emc/trace_file.h"

namespace zantrix {

// The item files of trace_file.h: an EMI receiver's ASCII export (items, then "Trace N:" blocks
// with their Values) and a spectrum analyser's CSV (items, then "DATA" or "Trace Data" and the
// values), cells separated by separator. The traces of the file; none when it has neither a
// "Trace N:" nor a "DATA" line, so that the caller can say which files it reads. Raises
// EmcInputError as trace_file.h says.
std::vector<Trace> ParseInstrumentExport(std::string_view text, const std::filesystem::path& source,
                                         std::optional<LevelUnit> levelUnit, char separator);

}  // namespace zantrix
