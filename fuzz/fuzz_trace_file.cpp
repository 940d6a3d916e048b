// SPDX-License-Identifier: GPL-3.0-or-later
// Trace files come from receivers, analysers and spreadsheets of every kind. Whatever the bytes,
// the trace reader refuses them with the file and a line that lies in the text, or gives traces
// that each hold readings with finite frequencies above 0 Hz, levels a reading may have and lines
// in the text, each reading with the trace's detector where the trace names one. A file that names
// its level unit refuses any other given, so where the text reads both in dBuV and in dBm it names
// none, and every level read in dBm lies the dBm offset above the same level read in dBuV.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "emc/emc_failures.h"
#include "emc/measurement_chain.h"
#include "emc/reading_level.h"
#include "emc/trace_file.h"
#include "fuzz/line_count.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::optional<std::vector<zantrix::Trace>> Read(std::string_view text,
                                                std::optional<zantrix::LevelUnit> unit,
                                                std::size_t lines) {
    try {
        std::vector<zantrix::Trace> traces = zantrix::ParseTraceText(text, "dir/t.dat", unit);
        Require(!traces.empty());
        for (const zantrix::Trace& trace : traces) {
            Require(!trace.readings.empty() && trace.name.starts_with("t.dat"));
            for (const zantrix::Reading& r : trace.readings) {
                Require(std::isfinite(r.frequency) && r.frequency > 0.0);
                Require(std::abs(r.level_dBuV) <= zantrix::kReadingLevelLimit_dBuV);
                Require(r.line >= 1 && r.line <= lines);
                Require(!trace.detector || r.detector == trace.detector);
            }
        }
        return traces;
    } catch (const zantrix::EmcInputError& e) {
        Require(e.Line() <= lines && e.File() == "dir/t.dat" && !e.Message().empty());
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = fuzzing::LineCount(text);
    Read(text, std::nullopt, lines);
    Read(text, LevelUnit::dBmV, lines);
    const auto inDbuv = Read(text, LevelUnit::dBuV, lines);
    const auto inDbm = Read(text, LevelUnit::dBm, lines);
    if (inDbuv && inDbm) {
        const double offset = DbmToDbuv(0.0);
        Require(inDbuv->size() == inDbm->size());
        for (std::size_t t = 0; t < inDbuv->size(); ++t) {
            const auto& a = (*inDbuv)[t].readings;
            const auto& b = (*inDbm)[t].readings;
            Require(a.size() == b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                Require(a[i].frequency == b[i].frequency && a[i].line == b[i].line);
                const double moved = b[i].level_dBuV - a[i].level_dBuV;
                Require(std::abs(moved - offset) <=
                        1e-9 * std::max(1.0, std::abs(a[i].level_dBuV)));
            }
        }
    }
    return 0;
}
