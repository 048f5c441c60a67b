#pragma once
// The device's wall clock (what the phone's clock says), separate from the frame clock. Tests and
// deterministic runs fix it or move it by hand; otherwise it reads the system clock.
#include <chrono>
#include <optional>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Local time of the device minus UTC.
    static std::chrono::seconds UtcOffset();
    // Local time minus UTC at another moment, by the zone's rules for that date (daylight saving included).
    static std::chrono::seconds UtcOffsetAt(TimePoint when);

    static void SetFixed(TimePoint now) { fixed_ = now; }
    static void Advance(std::chrono::seconds by);
    static void SetUtcOffset(std::chrono::seconds offset) { offset_ = offset; }
    static void UseSystem();

private:
    static inline std::optional<TimePoint> fixed_;
    static inline std::optional<std::chrono::seconds> offset_;
};

}  // namespace engine
