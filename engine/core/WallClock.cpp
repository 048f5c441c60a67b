/*
 * Answers from the time and offset set by hand where there are any, and from the system's clock
 * and zone otherwise.
 */
#include "engine/core/WallClock.h"

#include <ctime>

namespace engine {

WallClock::TimePoint WallClock::Now() {
    return fixed_ ? *fixed_ : std::chrono::system_clock::now();
}

std::chrono::seconds WallClock::UtcOffset() {
    return UtcOffsetAt(Now());
}

std::chrono::seconds WallClock::UtcOffsetAt(TimePoint when) {
    if (offset_) return *offset_;
    std::time_t at = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&at, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

void WallClock::Advance(std::chrono::seconds by) {
    // Moving a running clock also stops it, as the sum becomes the fixed time.
    fixed_ = Now() + by;
}

void WallClock::UseSystem() {
    fixed_.reset();
    offset_.reset();
}

}  // namespace engine
