// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "emc/emission_results.h"
#include "emc/level_unit.h"

namespace zantrix {

// The readings of a test's scans as one trace, and the scans they name (each trace of each file
// a scan of its own), for the command line and the window alike.
struct Scans {
    std::vector<Reading> readings;  // several scans merged by maximum (MergeScans)
    std::vector<ScanFile> scans;
};

// Reads every file's traces (ReadTraceFile) and merges them. Raises EmcInputError naming the
// file and the line of the first that does not read.
Scans ReadScans(std::span<const std::filesystem::path> files, std::optional<LevelUnit> levelUnit);

// The same for a text that is no file (readings pasted), named `source` in messages.
Scans ScansOfText(std::string_view text, const std::filesystem::path& source,
                  std::optional<LevelUnit> levelUnit);

}  // namespace zantrix
