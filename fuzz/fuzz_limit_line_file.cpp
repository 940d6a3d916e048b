// SPDX-License-Identifier: GPL-3.0-or-later
// A limit-line file is the user's own text. Whatever the bytes, the reader refuses them with a
// line that lies in the text, or gives a limit whose rows lie inside its range, above 0 Hz, at
// finite levels within ±200 dB(µV[/m]), with a distance a site has (none for a conducted limit),
// and that holds every frequency of its range to a finite level: at each row's ends and inside
// it, with and without a detector, as a reading there is held.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "emc/emc_failures.h"
#include "emc/emission_limits.h"
#include "emc/limit_line_file.h"
#include "fuzz/line_count.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void RequireLimitAt(const zantrix::LimitDefinition& limit, double frequency, double distance) {
    using namespace zantrix;
    const DetectorLimits limits = EmissionLimitsAt(limit, frequency, distance);
    const std::optional<LimitAt> lowest = limits.Lowest();
    Require(lowest.has_value());
    for (const std::optional<LimitAt>& at : limits.byDetector) {
        Require(!at || (std::isfinite(at->level_dBuVm) && std::abs(at->level_dBuVm) <= 200.0));
    }
    // The band's own detector always finds one.
    const LimitAt own = EmissionLimitAt(limit, frequency, distance);
    Require(std::isfinite(own.level_dBuVm) && own.level_dBuVm >= lowest->level_dBuVm);
}

void CheckLimit(const zantrix::LimitDefinition& limit, std::string_view text) {
    using namespace zantrix;
    Require(limit.limit == EmissionLimit::File && limit.id == "t.csv" && limit.file == "t.csv");
    Require(limit.sha256.size() == 64 && !limit.name.empty());
    Require(std::isfinite(limit.lowest) && limit.lowest > 0.0 && limit.lowest < limit.highest &&
            std::isfinite(limit.highest));
    Require(!limit.rows.empty() && !text.empty());
    const double distance = limit.Conducted() ? 0.0 : limit.rows.front().distance;
    Require(limit.Conducted() ||
            (distance >= kNearestMeasuringDistance && distance <= kFarthestMeasuringDistance));
    for (const EmissionLimitRow& row : limit.rows) {
        Require(row.distance == distance);
        Require(row.lowest >= limit.lowest && row.highest <= limit.highest &&
                row.lowest < row.highest);
        for (const double level : {row.level_dBuVm, row.highLevel_dBuVm}) {
            Require(std::isfinite(level) && std::abs(level) <= 200.0);
        }
        const double measuring = limit.Conducted() ? 3.0 : distance;
        RequireLimitAt(limit, row.lowest, measuring);
        RequireLimitAt(limit, row.highest, measuring);
        RequireLimitAt(limit, row.lowest + (row.highest - row.lowest) / 3.0, measuring);
        RequireLimitAt(limit, std::sqrt(row.lowest) * std::sqrt(row.highest), measuring);
        // Inside a row its own level lies between its ends', in either interpolation.
        for (const LimitInterpolation interpolation :
             {LimitInterpolation::LogFrequency, LimitInterpolation::LinearFrequency}) {
            const double level =
                RowLevelAt(row, std::sqrt(row.lowest) * std::sqrt(row.highest), interpolation);
            Require(level >= std::min(row.level_dBuVm, row.highLevel_dBuVm) - 1e-9 &&
                    level <= std::max(row.level_dBuVm, row.highLevel_dBuVm) + 1e-9);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zantrix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        CheckLimit(ParseLimitLineFile(text, "t.csv"), text);
    } catch (const EmcInputError& e) {
        Require(e.File() == "t.csv" && e.Line() >= 1 && e.Line() <= fuzzing::LineCount(text));
    }
    return 0;
}
