// The player services' fields of a script's `state` line: sign-in, the leaderboard panel as the player sees
// it, the scheduled reminders and the rating window.
#include "app/ScriptState.h"
#include "engine/core/WallClock.h"
#include "game/frame/DateTimeText.h"
#include "game/services/GPSManager.h"
#include "game/services/LeaderboardUI.h"
#include "game/services/rater/RaterManager.h"
#include "platform/gameservices/Service.h"
#include "platform/notify/Reminders.h"

namespace {

// Device-local time of an epoch-millisecond count, as the game writes date-times.
std::string LocalText(std::int64_t millis) {
    // Whole seconds are enough here: the division drops the remainder, so 1999 milliseconds count
    // as 1 second. The offset below is asked for this very instant and not for the present, since
    // a zone's offset can differ between the two.
    const auto utc = std::chrono::sys_seconds{std::chrono::seconds{millis / 1000}};
    return DateTimeText::Format(
        DateTimeText::LocalTime{utc.time_since_epoch() + engine::WallClock::UtcOffsetAt(utc)});
}

std::string Reminders() {
    std::string list = "[";
    for (const auto& r : platform::notify::Reminders::Current().List()) {
        // A length above 1 means an entry already follows the opening bracket.
        if (list.size() > 1) list += ",";
        list += "{\"id\":" + ScriptState::Number(r.id) + ",\"channel\":" + ScriptState::Text(r.channel) +
                ",\"due\":" + ScriptState::Text(LocalText(r.dueMillis)) + "}";
    }
    return list + "]";
}

// The rows as they read: position and name text.
std::string BoardRows() {
    const LeaderboardUI* panel = LeaderboardUI::instance;
    // Null says that the panel is missing or shows another view; an empty list says that the rows
    // view is up but no row could be read.
    if (!panel || panel->View() != "rows") return "null";
    std::string list = "[";
    for (int i = 0; i < 9; ++i) {
        const FieldUI* field = panel->Field(i);
        // A slot without its field or texts is left out and leaves no gap, so an entry's place in
        // the list need not be its slot number.
        if (!field || !field->name_txt || !field->position_txt) continue;
        if (list.size() > 1) list += ",";
        list += ScriptState::Text(field->position_txt->text + " " + field->name_txt->text);
    }
    return list + "]";
}

// These fields hold functions, so the service and the panels are looked up anew for each state
// line and may appear or vanish between two of them.
const ScriptStateField signedIn("signedIn", [] {
    return ScriptState::Bool(platform::gameservices::Service::Current().IsAuthenticated());
});
const ScriptStateField board("board", [] {
    return LeaderboardUI::instance ? ScriptState::Text(LeaderboardUI::instance->View()) : "null";
});
const ScriptStateField boardPage("boardPage", [] {
    // The index goes out as it is held, with nothing added to make it a page number.
    return GPSManager::instance ? ScriptState::Number(GPSManager::instance->currenLeaderboardIndex) : "null";
});
const ScriptStateField boardRows("boardRows", BoardRows);
const ScriptStateField reminders("reminders", Reminders);
const ScriptStateField achievements("achievements", [] {
    // Only the number of unlocked achievements is reported, not which ones.
    return ScriptState::Number(
        static_cast<long long>(platform::gameservices::Service::Current().UnlockedAchievements().size()));
});
const ScriptStateField rater("rater", [] {
    const RaterManager* manager = RaterManager::instance;
    // A missing manager, a missing window and an empty panel name all come out as null.
    const RaterWindowNew* window = manager ? manager->RaterController() : nullptr;
    return window ? ScriptState::TextOrNull(window->Panel()) : "null";
});

}  // namespace
