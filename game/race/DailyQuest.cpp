/*
 * Decides whether the daily race may be played, from a lock time kept in the preferences. On
 * enabling, the panel reads the lock: with none in force the race is opened at once, otherwise
 * CountDown shows the time left and opens it when the lock runs out. Playing stores a new lock
 * before the menu is asked to start the race. _IsDailyAvailable is what PlayDailyQuest goes by.
 */
#include "game/race/DailyQuest.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/services/notifications/Notifications.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using std::chrono::days;
using std::chrono::hours;
using std::chrono::seconds;

constexpr float kRefreshSeconds = 0.3f;

}  // namespace

const engine::MethodTable& DailyQuest::Methods() const {
    static const auto table = engine::MethodTable::Of<DailyQuest>({
        {"PlayDailyQuest", &DailyQuest::PlayDailyQuest},
        {"CountDown", &DailyQuest::CountDown},
    });
    return table;
}

// From the 5th at 14:30 this gives the 6th at 00:00. At exactly midnight it gives the following
// midnight, a full 24 hours ahead.
DateTimeText::LocalTime DailyQuest::NextMidnight(DateTimeText::LocalTime now) {
    // The next calendar day at 00:00, whatever the length of today.
    return DateTimeText::LocalTime{std::chrono::floor<days>(now) + days{1}};
}

std::optional<DateTimeText::LocalTime> DailyQuest::StoredLock() {
    platform::Prefs& prefs = platform::Prefs::Current();
    const std::string text = prefs.GetString(Keys::lockTime, "");
    if (text.empty()) return std::nullopt;
    const auto lock = DateTimeText::TryParse(text);
    if (!lock) {
        engine::Log::Error("daily race: stored lockTime '" + text +
                           "' is not a date and time; the race is unlocked");
        prefs.SetString(Keys::lockTime, "");
        return std::nullopt;
    }
    const DateTimeText::LocalTime now = DateTimeText::Now();
    // Lock never reaches further than 24 hours, so a longer wait means the clock has changed. A
    // lock for the 10th read on the 5th becomes the 6th at 00:00; exactly 24 hours is still
    // accepted.
    if (*lock - now > hours{24}) {
        const DateTimeText::LocalTime midnight = NextMidnight(now);
        prefs.SetString(Keys::lockTime, DateTimeText::Format(midnight));
        return midnight;
    }
    if (*lock <= now) return std::nullopt;
    return lock;
}

DateTimeText::LocalTime DailyQuest::Lock() {
    const DateTimeText::LocalTime lock = NextMidnight(DateTimeText::Now());
    platform::Prefs& prefs = platform::Prefs::Current();
    prefs.SetString(Keys::lockTime, DateTimeText::Format(lock));
    prefs.Save();
    return lock;
}

std::string DailyQuest::CountdownText(seconds left) {
    const long long total = left.count() < 0 ? 0 : left.count();
    char text[48];
    // 3725 seconds give 01:02:05. The hours are not wrapped at 24.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void DailyQuest::OnEnable() {
    _IsDailyAvailable = false;
    if (_Panel) _Panel->SetActive(Global::RacesPlayed() >= 1);
    const auto lock = StoredLock();
    if (!lock) {
        EnableDailyQuest();
        return;
    }
    _LockTime = *lock;
    _LockTimeText = DateTimeText::Format(*lock);
    // Started by name, so the entry in Methods must keep this spelling. _LockTime has to be set
    // first, since the routine reads it on each pass.
    StartRoutine("CountDown");
}

engine::Routine DailyQuest::CountDown() {
    while (true) {
        const seconds left = _LockTime - DateTimeText::Now();
        if (left <= seconds{0}) {
            EnableDailyQuest();
            co_return;
        }
        co_await engine::WaitEndOfFrame{};
        if (DailyCountdown) DailyCountdown->text = CountdownText(left);
        // Refreshing several times a second keeps the shown seconds from skipping, as a one-second
        // wait plus frame time could.
        engine::WaitSeconds refresh{kRefreshSeconds};
        co_await refresh;
    }
}

void DailyQuest::EnableDailyQuest() {
    _IsDailyAvailable = true;
    if (DailyCountdown)
        DailyCountdown->text = Zarn::Localization::LocalizationManager::GetText("button_daily_quest_play");
}

void DailyQuest::PlayDailyQuest() {
    if (!_IsDailyAvailable) return;
    _Today = DateTimeText::LocalTime{std::chrono::floor<days>(DateTimeText::Now())};
    // Cleared before the menu call, so a second press does nothing. The lock is saved at this
    // point too, and therefore holds even if the race is never finished.
    _IsDailyAvailable = false;
    _LockTime = Lock();
    _LockTimeText = DateTimeText::Format(_LockTime);
    Global::playModeType = Global::daily_race;
    Global::isStoryMode = false;
    if (MenuController* menu = MenuController::instance) menu->CallMethod("StartGame");
}

void DailyQuest::OnApplicationPause(bool paused) {
    // The reminder this panel sets in the background is the one it cancels on return.
    if (!paused) {
        Notifications::RemoveNotification(kReminderId);
        return;
    }
    Notifications* reminders = Notifications::instance;
    if (!reminders) return;
    // Nine in the morning of the next calendar day: put in the background at 01:00 on the 5th, the
    // app sets the reminder for the 6th at 09:00.
    const DateTimeText::LocalTime nineTomorrow = NextMidnight(DateTimeText::Now()) + hours{9};
    reminders->CreateNotification(
        nineTomorrow, Zarn::Localization::LocalizationManager::GetText("notification_daily"), kReminderId);
}
