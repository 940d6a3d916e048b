// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/scan_files.h"

#include <cstdint>
#include <utility>

#include "emc/emission_scan.h"
#include "emc/trace_file.h"

namespace zantrix {

namespace {

// Each trace a scan of its own, its readings pointing at it.
void AddTraces(std::vector<Trace> traces, const std::filesystem::path& file, Scans& scans,
               std::vector<std::vector<Reading>>& readings) {
    for (Trace& trace : traces) {
        // The scan index is the position the trace's ScanFile is about to take. Indices therefore
        // continue across files: two files of two traces each give scans 0 to 3.
        const auto scan = static_cast<std::uint32_t>(scans.scans.size());
        for (Reading& reading : trace.readings) {
            reading.scan = scan;
        }
        // The trace's name and readings are moved out. That is safe because the traces vector is
        // this function's own copy.
        scans.scans.push_back({std::move(trace.name), file});
        readings.push_back(std::move(trace.readings));
    }
}

}  // namespace

// Files are read in the order given; the first one that does not read raises, and no Scans is
// returned.
Scans ReadScans(std::span<const std::filesystem::path> files, std::optional<LevelUnit> levelUnit) {
    Scans scans;
    std::vector<std::vector<Reading>> readings;
    for (const std::filesystem::path& file : files) {
        AddTraces(ReadTraceFile(file, levelUnit), file, scans, readings);
    }
    // All traces' readings are merged in one call, after every file has been read.
    scans.readings = MergeScans(std::move(readings));
    return scans;
}

Scans ScansOfText(std::string_view text, const std::filesystem::path& source,
                  std::optional<LevelUnit> levelUnit) {
    Scans scans;
    std::vector<std::vector<Reading>> readings;
    // The same path as ReadScans for a single text: source names both the scans and the messages.
    AddTraces(ParseTraceText(text, source, levelUnit), source, scans, readings);
    scans.readings = MergeScans(std::move(readings));
    return scans;
}

}  // namespace zantrix
