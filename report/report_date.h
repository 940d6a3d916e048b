// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zantrix {

// The instant a report is dated, in seconds after 1970-01-01 00:00:00 UTC, or why there is none.
struct ReportInstant {
    std::optional<std::int64_t> seconds;
    std::string refusal;
};

// The latest instant a report's date can name: 9999-12-31 23:59:59 UTC.
inline constexpr std::int64_t kLatestReportSeconds = 253'402'300'799;

// A SOURCE_DATE_EPOCH value: decimal digits alone, 0 to kLatestReportSeconds. Anything else is
// refused, naming the value, rather than a report dated by a guess.
ReportInstant ReadSourceDateEpoch(std::string_view text);

// The instant a report made now is dated: the environment's SOURCE_DATE_EPOCH where it is set
// (the convention of reproducible output: the same inputs give the same bytes), else the
// system's clock. The command line and the window both date their reports so.
ReportInstant ReportInstantNow();

// The date and time of an instant in UTC, as a report writes it: "2024-05-17 09:30:00 UTC".
std::string ReportDateText(std::int64_t seconds);

}  // namespace zantrix
