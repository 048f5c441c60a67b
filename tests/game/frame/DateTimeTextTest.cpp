/*
 * Checks that date-times and spans survive a trip through their text form and that unreadable text
 * falls back to a fixed value.
 */
#include "game/frame/DateTimeText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/WallClock.h"

namespace {

using namespace std::chrono;

TEST(DateTimeTextTest, NowIsLocalTimeAndReadsBackAsWritten) {
    // 23:30:05 UTC plus two hours crosses midnight, so the date must move to the 28th along with
    // the hour.
    engine::WallClock::SetFixed(sys_days{2026y / December / 27} + hours{23} + minutes{30} + seconds{5});
    engine::WallClock::SetUtcOffset(hours{2});
    const DateTimeText::LocalTime now = DateTimeText::Now();
    engine::WallClock::UseSystem();

    EXPECT_EQ(DateTimeText::Format(now), "2026-12-28 01:30:05");
    EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(now)), now);
    EXPECT_EQ(DateTimeText::Format(DateTimeText::Earliest()), "0001-01-01 00:00:00");
}

TEST(DateTimeTextTest, TextThatIsNoDateTimeGivesTheEarliest) {
    // Near misses fail like garbage does: February 30, a T between date and time, hour 24, a
    // one-digit month, a trailing space, year 0.
    for (const std::string text :
         {"", "garbage", "2024-02-30 10:00:00", "2024-01-01T10:00:00", "2024-01-01 24:00:00",
          "2024-1-01 10:00:00", "2024-01-01 10:00:00 ", "0000-01-01 00:00:00"}) {
        EXPECT_FALSE(DateTimeText::TryParse(text).has_value()) << text;
        EXPECT_EQ(DateTimeText::Parse(text), DateTimeText::Earliest()) << text;
    }
}

TEST(DateTimeTextTest, SpansReadBackAsWritten) {
    struct Case {
        seconds span;
        std::string text;
    };
    // The minus sign covers the whole span, and days stand before a point: 3 days, 4 hours and 5
    // seconds is 3.04:00:05.
    for (const Case& c : {Case{seconds{0}, "00:00:00"}, Case{hours{-2} - minutes{30}, "-02:30:00"},
                          Case{days{3} + hours{4} + seconds{5}, "3.04:00:05"}}) {
        EXPECT_EQ(DateTimeText::FormatSpan(c.span), c.text);
        EXPECT_EQ(DateTimeText::ParseSpan(c.text), c.span);
    }
    EXPECT_EQ(DateTimeText::ParseSpan("1:00"), seconds{0});
}

}  // namespace
