// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_date.h"

#include <gtest/gtest.h>

#include "testsupport/environment.h"

namespace zantrix {
namespace {

// SOURCE_DATE_EPOCH as the convention has it: decimal seconds since 1970 in UTC; anything else
// is refused with the value, never read as a guess.
TEST(ReportDate, SourceDateEpoch) {
    // Each case pairs the variable's text with the date text it must give, or with null where it
    // must be refused.
    const struct {
        const char* name;
        std::string text;
        const char* date;  // null: refused
    } cases[] = {
        {"epoch", "0", "1970-01-01 00:00:00 UTC"},
        {"leapDay", "951782400", "2000-02-29 00:00:00 UTC"},
        {"recent", "1700000000", "2023-11-14 22:13:20 UTC"},
        {"leadingZeros", "0001700000000", "2023-11-14 22:13:20 UTC"},
        {"latest", "253402300799", "9999-12-31 23:59:59 UTC"},
        {"beyondTheLatest", "253402300800", nullptr},
        {"beyondAnyInteger", "99999999999999999999999", nullptr},
        {"empty", "", nullptr},
        {"negative", "-1", nullptr},
        {"plus", "+1", nullptr},
        {"fraction", "1.5", nullptr},
        {"exponent", "1e9", nullptr},
        {"blank", " 1700000000", nullptr},
        {"date", "2024-01-01", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportInstant instant = ReadSourceDateEpoch(c.text);
        if (!c.date) {
            EXPECT_FALSE(instant.seconds);
            // rfind from position 0 is a prefix test: the refusal must open with the variable and
            // its exact text, such as "SOURCE_DATE_EPOCH=1e9: ".
            EXPECT_EQ(instant.refusal.rfind("SOURCE_DATE_EPOCH=" + c.text + ": ", 0), 0u)
                << instant.refusal;
            continue;
        }
        // ASSERT rather than EXPECT, so an empty instant stops the case before it is dereferenced
        // on the next line.
        ASSERT_TRUE(instant.seconds) << instant.refusal;
        EXPECT_EQ(ReportDateText(*instant.seconds), c.date);
    }
}

// Now is the environment's instant where it names one, else the clock's.
TEST(ReportDate, NowFollowsTheEnvironment) {
    // The test rewrites the process environment, so the value it found is kept to be put back at
    // the end.
    const char* kept = std::getenv("SOURCE_DATE_EPOCH");
    const std::optional<std::string> before =
        kept ? std::optional<std::string>(kept) : std::nullopt;
    testing::SetVariable("SOURCE_DATE_EPOCH", "1700000000");
    EXPECT_EQ(ReportInstantNow().seconds, 1700000000);
    // An unreadable value gives no instant at all; it does not fall back to the clock.
    testing::SetVariable("SOURCE_DATE_EPOCH", "yesterday");
    EXPECT_FALSE(ReportInstantNow().seconds);
    testing::UnsetVariable("SOURCE_DATE_EPOCH");
    // With the variable unset, the clock's instant is expected to lie after the fixed one set
    // above.
    const std::optional<std::int64_t> now = ReportInstantNow().seconds;
    ASSERT_TRUE(now);
    EXPECT_GT(*now, 1700000000);
    // A variable that was unset before stays unset, as the call above left it.
    if (before) {
        testing::SetVariable("SOURCE_DATE_EPOCH", *before);
    }
}

}  // namespace
}  // namespace zantrix
