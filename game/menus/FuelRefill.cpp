#include "game/menus/FuelRefill.h"

#include <algorithm>
#include <limits>

#include "game/data/TSVManager.h"

FuelRefill::Step FuelRefill::Next(const TSVManager& tables, int capacityLevel,
                                  const std::string& lastRefillTime, DateTimeText::LocalTime now) {
    Step step;
    if (lastRefillTime.empty()) {
        step.storeTime = DateTimeText::Format(now);
        return step;
    }
    const int rows = tables.GasUpdateCount();
    const int level = std::clamp(capacityLevel, 0, std::max(rows - 1, 0));
    const long long intervalMinutes = rows > 0 ? tables.GasTimeRegen(level) : 0;
    const DateTimeText::LocalTime last = DateTimeText::Parse(lastRefillTime);
    const long long elapsedSeconds = (now - last).count();
    if (intervalMinutes > 0 && elapsedSeconds >= intervalMinutes * 60) {
        const long long intervals = elapsedSeconds / 60 / intervalMinutes;
        step.refilled = true;
        // An unreadable or ancient time fills the tank; then counting on from it would refill at once
        // after the next race, so the count starts again from now.
        const long long amount = static_cast<long long>(tables.GasRegen(level)) * intervals;
        step.fuel = static_cast<int>(std::min<long long>(amount, std::numeric_limits<int>::max()));
        const bool farBehind = intervals > 100000;
        step.storeTime =
            DateTimeText::Format(farBehind ? now : last + std::chrono::minutes(intervals * intervalMinutes));
        return step;
    }
    // A clock set back before the stored time counts down for longer than an interval.
    step.countdown = Countdown(std::max<long long>(intervalMinutes * 60 - elapsedSeconds, 0));
    return step;
}

std::string FuelRefill::Countdown(long long remainingSeconds) {
    const long long mm = remainingSeconds / 60;
    const long long ss = remainingSeconds % 60;
    std::string text = remainingSeconds < 600 ? "0" + std::to_string(mm) : std::to_string(mm);
    text += ss <= 9 ? ":0" : ":";
    text += std::to_string(ss);
    return text;
}
