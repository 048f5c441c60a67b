#include <gtest/gtest.h>

#include "platform/gameservices/PacificTime.h"

namespace {

using namespace std::chrono;
using platform::gameservices::PacificTime;

sys_seconds Utc(year_month_day date, int h, int m = 0) {
    return sys_seconds{sys_days{date}} + hours{h} + minutes{m};
}

local_seconds Local(year_month_day date, int h, int m = 0) {
    return local_seconds{local_days{date}} + hours{h} + minutes{m};
}

TEST(PacificTimeTest, OffsetFollowsTheUsDaylightRule) {
    struct Case {
        sys_seconds utc;
        int offsetHours;
    } cases[] = {
        {Utc(2026y / January / 15, 12), -8},
        {Utc(2026y / July / 4, 12), -7},
        // 2026: daylight time from 8 March 10:00 UTC to 1 November 09:00 UTC.
        {Utc(2026y / March / 8, 9, 59), -8},
        {Utc(2026y / March / 8, 10), -7},
        {Utc(2026y / November / 1, 8, 59), -7},
        {Utc(2026y / November / 1, 9), -8},
        // 2027: the second Sunday of March is the 14th.
        {Utc(2027y / March / 13, 12), -8},
        {Utc(2027y / March / 14, 11), -7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PacificTime::OffsetAt(c.utc), hours{c.offsetHours}) << c.utc.time_since_epoch().count();
}

TEST(PacificTimeTest, LocalTimesConvertPerDate) {
    EXPECT_EQ(PacificTime::ToUtc(Local(2026y / January / 10, 9)), Utc(2026y / January / 10, 17));
    EXPECT_EQ(PacificTime::ToUtc(Local(2026y / June / 10, 9)), Utc(2026y / June / 10, 16));
    // The repeated November hour reads as its first occurrence; the skipped March hour moves on.
    EXPECT_EQ(PacificTime::ToUtc(Local(2026y / November / 1, 1, 30)), Utc(2026y / November / 1, 8, 30));
    EXPECT_EQ(PacificTime::FromUtc(PacificTime::ToUtc(Local(2026y / March / 8, 2, 30))),
              Local(2026y / March / 8, 3, 30));
}

TEST(PacificTimeTest, WeeksStartOnSundayMidnightPacific) {
    // Saturday 2026-12-26 23:59 PST is Sunday 07:59 UTC: still the week that began on the 20th.
    EXPECT_EQ(PacificTime::WeekStart(Utc(2026y / December / 27, 7, 59)), Local(2026y / December / 20, 0));
    EXPECT_EQ(PacificTime::WeekStart(Utc(2026y / December / 27, 8, 0)), Local(2026y / December / 27, 0));
}

}  // namespace
