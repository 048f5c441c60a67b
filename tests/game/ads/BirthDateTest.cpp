/*
 * Checks the limits of an accepted birth date against a clock fixed at 10 June 2026.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/WallClock.h"
#include "game/ads/AdHelper.h"

namespace {

using Zarn::Ads::AdHelper;
using namespace std::chrono;

TEST(BirthDateTest, OnlyPastDaysWithinHundredAndFiftyYearsAreBirthDates) {
    engine::WallClock::SetUtcOffset(seconds{0});
    engine::WallClock::SetFixed(sys_days{2026y / June / 10} + hours{12});
    // Today is refused and yesterday accepted; exactly 150 years back still counts, one day more
    // does not. 29 February needs a leap year.
    const struct {
        AdHelper::Date date;
        bool accepted;
    } cases[] = {
        {{9, 6, 2026}, true},  {{10, 6, 2026}, false}, {{1, 1, 2999}, false},
        {{10, 6, 1876}, true}, {{9, 6, 1876}, false},  {{1, 1, 1}, false},
        {{1, 1, -1}, false},   {{29, 2, 2001}, false}, {{29, 2, 2000}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdHelper::IsBirthDate(c.date), c.accepted)
            << c.date.day << "." << c.date.month << "." << c.date.year;
    }
    // The clock is shared by all tests, so system time is restored.
    engine::WallClock::UseSystem();
}

}  // namespace
