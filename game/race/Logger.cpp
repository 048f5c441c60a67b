/*
 * Entries go through the one instance that Awake registered; without it Log does nothing.
 * StartRace has to come before Log for an entry to carry the real start time. The race ID goes up
 * with each Log call, not with StartRace.
 */
#include "game/race/Logger.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "game/frame/Global.h"
#include "platform/files/Files.h"

Logger* Logger::s_Instance = nullptr;

namespace {

std::string_view PlayModeName(Global::PlayModeType mode) {
    switch (mode) {
        case Global::one_line:
            return "one_line";
        case Global::two_line:
            return "two_line";
        case Global::time_challenge:
            return "time_challenge";
        case Global::free_mode:
            return "free_mode";
        case Global::daily_race:
            return "daily_race";
    }
    // Reached only by a value outside the enum, which is logged as one_line.
    return "one_line";
}

// yyyy-MM-dd.
std::string DayText(DateTimeText::LocalTime time) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// The long time pattern of the game's culture: 24-hour time with seconds.
std::string LongTimeText(DateTimeText::LocalTime time) {
    // Taking away the day's midnight leaves the time within the day.
    const std::chrono::hh_mm_ss clock{time - std::chrono::floor<std::chrono::days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace

void Logger::Awake() {
    // A later Logger leaves the first in charge and is not kept across scenes.
    if (s_Instance) return;
    s_Instance = this;
    engine::DontDestroyOnLoad(GetObject());
}

void Logger::OnDestroy() {
    // Only the registered instance clears the pointer; a duplicate going away with its scene must
    // not unregister the one still in use.
    if (s_Instance == this) s_Instance = nullptr;
}

std::chrono::seconds Logger::RaceDuration() const {
    // The earliest time marks that no race has started.
    if (_RaceStart == DateTimeText::Earliest()) return std::chrono::seconds{0};
    return DateTimeText::Now() - _RaceStart;
}

void Logger::StartRace() {
    _RaceStart = DateTimeText::Now();
}

void Logger::Log(const std::string& text) {
    Logger* log = s_Instance;
    if (!log) return;
    // The file is chosen by the day of logging, the bracketed time by the race start: a race begun
    // at 23:58 and logged at 00:03 lands in the new day's file.
    log->filePath =
        (platform::Files::PersistentDataPath() / (DayText(DateTimeText::Now()) + ".txt")).string();
    log->_RaceID += 1;
    const std::string entry = "Race ID " + std::to_string(log->_RaceID) + " [" +
                              std::string(PlayModeName(Global::playModeType)) + "] [" +
                              LongTimeText(log->_RaceStart) + "]\n" + text;
    // When nothing can be read, the entry alone becomes the file's content.
    const std::string old = platform::Files::ReadText(log->filePath).value_or("");
    platform::Files::WriteText(log->filePath, old + entry);
}
