// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_date.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>

namespace zantrix {

namespace {

// Named once so that the variable read and the text of a refusal name the same thing.
constexpr std::string_view kVariable = "SOURCE_DATE_EPOCH";

// Two digits of a clock or calendar figure, or four of a year.
void AppendDigits(std::string& out, long long value, int width) {
    // Pads with leading zeros up to width and writes a longer number whole: 7 at width 2 gives
    // "07", and 2024 at width 4 stays "2024".
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto length = static_cast<int>(end - digits.data());
    out.append(static_cast<std::size_t>(std::max(width - length, 0)), '0');
    out.append(digits.data(), end);
}

}  // namespace

ReportInstant ReadSourceDateEpoch(std::string_view text) {
    // The refusal quotes at most 40 bytes of the value and turns control characters into spaces,
    // so that a long or multi-line value stays one short line in the message.
    const auto refuse = [text](std::string_view why) {
        // The value as it was set, on one line however it was set.
        std::string shown(text.substr(0, 40));
        std::ranges::replace_if(
            shown, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
        return ReportInstant{std::nullopt,
                             std::string(kVariable) + "=" + shown + ": " + std::string(why)};
    };
    // Only ASCII digits pass, so an empty value, a sign, a space or a decimal point is refused
    // here, before parsing.
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return refuse("not a number of seconds since 1970-01-01 00:00:00 UTC");
    }
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // A run of digits may still overflow int64 (from_chars then reports an error) or pass
    // kLatestReportSeconds; either way it names an instant after 9999.
    if (error != std::errc() || end != text.data() + text.size() ||
        seconds > kLatestReportSeconds) {
        return refuse("after 9999-12-31 23:59:59 UTC");
    }
    return {seconds, {}};
}

ReportInstant ReportInstantNow() {
    // A set variable decides the date even when it is refused: the refusal is returned, with no
    // fall back to the clock.
    if (const char* epoch = std::getenv(std::string(kVariable).c_str())) {
        return ReadSourceDateEpoch(epoch);
    }
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // A clock before 1970 or after 9999 is clamped into the range ReportDateText can write.
    return {std::clamp<std::int64_t>(now.time_since_epoch().count(), 0, kLatestReportSeconds), {}};
}

std::string ReportDateText(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds instant{
        std::chrono::seconds(std::clamp<std::int64_t>(seconds, 0, kLatestReportSeconds))};
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    // The time of day is what remains after the day's start, so hh_mm_ss always gets a duration
    // from 0 to just under a day.
    const hh_mm_ss time{instant - day};
    std::string text;
    AppendDigits(text, static_cast<int>(date.year()), 4);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(date.month()), 2);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(date.day()), 2);
    text += ' ';
    AppendDigits(text, time.hours().count(), 2);
    text += ':';
    AppendDigits(text, time.minutes().count(), 2);
    text += ':';
    AppendDigits(text, time.seconds().count(), 2);
    text += " UTC";
    return text;
}

}  // namespace zantrix
