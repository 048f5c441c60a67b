#include "platform/gameservices/PacificTime.h"

namespace platform::gameservices {

using namespace std::chrono;

namespace {

constexpr hours kStandard{-8};
constexpr hours kDaylight{-7};

// The n-th Sunday of a month, as a date.
sys_days NthSunday(year y, month m, unsigned n) {
    return sys_days{year_month_weekday{y, m, weekday_indexed{Sunday, n}}};
}

// Daylight time runs from 10:00 UTC on the second Sunday of March (02:00 PST) to 09:00 UTC on the first
// Sunday of November (02:00 PDT).
bool IsDaylight(sys_seconds utc) {
    const year y = year_month_day{floor<days>(utc)}.year();
    const sys_seconds begins = NthSunday(y, March, 2) + hours{10};
    const sys_seconds ends = NthSunday(y, November, 1) + hours{9};
    return utc >= begins && utc < ends;
}

}  // namespace

seconds PacificTime::OffsetAt(UtcTime utc) {
    return IsDaylight(utc) ? kDaylight : kStandard;
}

PacificTime::UtcTime PacificTime::ToUtc(LocalTime local) {
    const UtcTime asDaylight{local.time_since_epoch() - kDaylight};
    if (IsDaylight(asDaylight)) return asDaylight;
    const UtcTime asStandard{local.time_since_epoch() - kStandard};
    // Inside the skipped March hour neither reading holds; the standard reading lands an hour later on the
    // daylight clock, where the wall clock goes on.
    return asStandard;
}

PacificTime::LocalTime PacificTime::WeekStart(UtcTime utc) {
    const LocalTime local = FromUtc(utc);
    const local_days day = floor<days>(local);
    const weekday wd{day};
    return LocalTime{day - days{wd.c_encoding()}};
}

}  // namespace platform::gameservices
