/*
 * Writes and reads dates and spans by hand, in one exact form. The readers share a position:
 * ReadNumber and ReadChar move it past what they accept and leave it alone on failure, so TryParse
 * and TryParseSpan are chains of steps in text order. Both end by checking that the position has
 * reached the end, which refuses trailing text. Times are whole seconds, so what Format writes for
 * a year from 1 to 9999 reads back as the same time.
 */
#include "game/frame/DateTimeText.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/WallClock.h"

namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, std::size_t digits) {
    if (pos + digits > text.size()) return std::nullopt;
    // Callers ask for at most 7 digits, which keeps the value far inside an int.
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return value;
}

bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) return false;
    ++pos;
    return true;
}

// "HH:mm:ss" within one day.
std::optional<seconds> ReadClock(std::string_view text, std::size_t& pos) {
    auto h = ReadNumber(text, pos, 2);
    if (!h || !ReadChar(text, pos, ':')) return std::nullopt;
    auto m = ReadNumber(text, pos, 2);
    if (!m || !ReadChar(text, pos, ':')) return std::nullopt;
    auto s = ReadNumber(text, pos, 2);
    if (!s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    return hours{*h} + minutes{*m} + seconds{*s};
}

}  // namespace

DateTimeText::LocalTime DateTimeText::Now() {
    // Rounds down to the second before the offset is added, which turns UTC into device-local
    // time.
    const seconds utc = floor<seconds>(engine::WallClock::Now().time_since_epoch());
    return LocalTime{utc + engine::WallClock::UtcOffset()};
}

DateTimeText::LocalTime DateTimeText::Earliest() {
    return LocalTime{local_days{year{1} / January / 1}};
}

std::string DateTimeText::Format(LocalTime time) {
    // floor rounds towards the past even before 1970, so the time of day left over is never
    // negative.
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

std::optional<DateTimeText::LocalTime> DateTimeText::TryParse(std::string_view text) {
    std::size_t pos = 0;
    auto y = ReadNumber(text, pos, 4);
    if (!y || *y < 1 || !ReadChar(text, pos, '-')) return std::nullopt;
    auto mo = ReadNumber(text, pos, 2);
    if (!mo || !ReadChar(text, pos, '-')) return std::nullopt;
    auto d = ReadNumber(text, pos, 2);
    if (!d || !ReadChar(text, pos, ' ')) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Catches days that the digit checks let through: 2023-02-30 is refused, 2024-02-29 passes.
    if (!date.ok()) return std::nullopt;
    auto clock = ReadClock(text, pos);
    if (!clock || pos != text.size()) return std::nullopt;
    return LocalTime{local_days{date}} + *clock;
}

std::string DateTimeText::FormatSpan(seconds span) {
    const bool negative = span < seconds{0};
    const std::int64_t total = negative ? -span.count() : span.count();
    const std::int64_t dayCount = total / 86400;
    const std::int64_t rest = total % 86400;
    char text[112];
    // The day part appears only when there is one: 90061 seconds give "1.01:01:01", 3661 give
    // "01:01:01" and -60 give "-00:01:00".
    if (dayCount > 0)
        std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "",
                      static_cast<long long>(dayCount), static_cast<long long>(rest / 3600),
                      static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    else
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "",
                      static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                      static_cast<long long>(rest % 60));
    return text;
}

std::optional<seconds> DateTimeText::TryParseSpan(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = ReadChar(text, pos, '-');
    std::int64_t dayCount = 0;
    const std::size_t dot = text.find('.', pos);
    if (dot != std::string_view::npos) {
        // A dot needs 1 to 7 digits before it; the limit keeps the day count inside the int that
        // ReadNumber builds.
        if (dot == pos || dot - pos > 7) return std::nullopt;
        auto d = ReadNumber(text, pos, dot - pos);
        if (!d) return std::nullopt;
        dayCount = *d;
        ++pos;
    }
    auto clock = ReadClock(text, pos);
    if (!clock || pos != text.size()) return std::nullopt;
    const seconds span = days{dayCount} + *clock;
    // The sign covers days and clock together, so "-1.01:00:00" is minus 25 hours.
    return negative ? -span : span;
}
