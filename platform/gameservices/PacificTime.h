#pragma once
// US Pacific time (the zone the weekly boards run on) without a time-zone database: standard time is UTC-8,
// daylight time UTC-7 from the second Sunday of March, 02:00 local, to the first Sunday of November, 02:00
// local (the rule in force since 2007).
#include <chrono>

namespace platform::gameservices {

class PacificTime {
public:
    using LocalTime = std::chrono::local_seconds;
    using UtcTime = std::chrono::sys_seconds;

    static std::chrono::seconds OffsetAt(UtcTime utc);
    static LocalTime FromUtc(UtcTime utc) { return LocalTime{utc.time_since_epoch() + OffsetAt(utc)}; }
    // A local time in the hour skipped in March reads as standard time (an hour later on the clock); one in
    // the hour repeated in November as its first (daylight) occurrence.
    static UtcTime ToUtc(LocalTime local);

    // The Sunday 00:00 local that starts the week holding `utc`; boards count scores per such week.
    static LocalTime WeekStart(UtcTime utc);
};

}  // namespace platform::gameservices
