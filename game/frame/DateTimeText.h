#pragma once
// Stored date-times and time spans as text. A date-time is device-local time, written "yyyy-MM-dd HH:mm:ss";
// a time span "[-][d.]HH:mm:ss". Text that does not read back gives the earliest date-time (a zero span), the
// way the game treats a stored value that does not parse.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class DateTimeText {
public:
    // Device-local time to the second.
    using LocalTime = std::chrono::local_seconds;

    // The device clock now, local time.
    static LocalTime Now();
    // 0001-01-01 00:00:00.
    static LocalTime Earliest();

    static std::string Format(LocalTime time);
    static std::optional<LocalTime> TryParse(std::string_view text);
    static LocalTime Parse(std::string_view text) { return TryParse(text).value_or(Earliest()); }

    static std::string FormatSpan(std::chrono::seconds span);
    static std::optional<std::chrono::seconds> TryParseSpan(std::string_view text);
    static std::chrono::seconds ParseSpan(std::string_view text) {
        return TryParseSpan(text).value_or(std::chrono::seconds{0});
    }
};
