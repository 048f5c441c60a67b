/*
 * Turns a local time text into a time point and keeps the engine's wall clock moving from it. The
 * start is fixed once, then an end-of-frame hook collects unscaled frame time and passes it on in
 * whole seconds.
 */
#include "app/DeviceClock.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

std::optional<std::chrono::local_seconds> ParseClock(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char tail = 0;
    const std::string copy(text);
    // The last %c catches leftovers: "2024-01-02T03:04" fills five fields, but "2024-01-02T03:04x"
    // fills six and is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &year, &month, &day, &hour, &minute, &tail) != 5)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return std::chrono::local_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute);
}

void StartDeviceClock(engine::Engine& engine, std::chrono::local_seconds start) {
    const auto local = std::chrono::sys_seconds(start.time_since_epoch());
    engine::WallClock::SetFixed(local - engine::WallClock::UtcOffsetAt(local));
    engine.AddHook(engine::FramePhase::EndOfFrame, [carry = 0.0]() mutable {
        carry += engine::Time::UnscaledDeltaTime();
        const double whole = std::floor(carry);
        if (whole < 1.0) return;
        // The fraction stays in carry for later frames: a carry of 1.25 advances the clock by 1
        // and keeps 0.25.
        carry -= whole;
        engine::WallClock::Advance(std::chrono::seconds(static_cast<long>(whole)));
    });
}
