/*
 * Counts down to the weekly board reset on the remote clock's time. ReadClock fetches that clock,
 * turns it into an offset from the device clock, or falls back to the stored one, and then hands
 * over to Countdown, which refreshes the text about once a second. The Days to Seconds fields hold
 * the latest reading and are shared by the countdown text and the reminder set on pause. The
 * offset is device time minus remote time, so it is subtracted to get remote time.
 */
#include "game/services/TimeManager.h"

#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/services/TextFields.h"
#include "game/services/notifications/Notifications.h"
#include "platform/http/Client.h"
#include "platform/prefs/Prefs.h"

TimeManager* TimeManager::instance = nullptr;

namespace {

using namespace std::chrono;

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

void TimeManager::Awake() {
    if (instance && instance != this) {
        // A menu scene brings its own; the one of the first scene keeps the clock.
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetObject());
}

void TimeManager::OnDestroy() {
    // A duplicate removed in Awake also ends up here and must not clear the pointer to the kept
    // one.
    if (instance == this) instance = nullptr;
}

std::chrono::seconds TimeManager::TimeToReset() const {
    return days{Days} + hours{Hours} + minutes{Minutes} + seconds{Seconds};
}

std::chrono::seconds TimeManager::Bounded(std::chrono::seconds offset) {
    // Too large an offset in either direction becomes zero; exactly 48 hours is still accepted.
    return offset > kMaxOffset || offset < -kMaxOffset ? seconds{0} : offset;
}

std::optional<DateTimeText::LocalTime> TimeManager::ParseRemoteTime(std::string_view body) {
    std::vector<std::string_view> words;
    // Repeated spaces give empty words, which are dropped. Words after the second, such as a zone
    // name, are ignored.
    for (std::string_view word : Split(body, ' '))
        if (!word.empty()) words.push_back(word);
    if (words.size() < 2) return std::nullopt;
    // Tolerate a line break right after the time.
    std::string_view clock = words[1];
    while (!clock.empty() && (clock.back() == '\n' || clock.back() == '\r'))
        clock.remove_suffix(1);
    const auto date = Split(words[0], '-');
    const auto time = Split(clock, ':');
    if (date.size() != 3 || time.size() != 3) return std::nullopt;
    const auto y = ReadInt(date[0]), mo = ReadInt(date[1]), d = ReadInt(date[2]);
    const auto h = ReadInt(time[0]), mi = ReadInt(time[1]), s = ReadInt(time[2]);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    if (*y < 1970 || *y > 9999 || *h < 0 || *h > 23 || *mi < 0 || *mi > 59 || *s < 0 || *s > 59)
        return std::nullopt;
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // ok() refuses days that the month lacks, such as 30 February, which a plain range test would
    // let through.
    if (*mo < 1 || *d < 1 || !ymd.ok()) return std::nullopt;
    return local_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s};
}

void TimeManager::UpdateResetTime(engine::TextMesh* timeText) {
    StartRoutine(ReadClock(timeText), "ReadClock");
}

// Takes a reference object instead of a pointer, because the text may be destroyed while the
// request runs.
engine::Routine TimeManager::ReadClock(engine::Ref<engine::TextMesh> timeText) {
    platform::http::Handle request = platform::http::GetSetting(kClockSetting, kRequestTimeout);
    engine::WaitUntil done{[request] { return request.IsDone(); }};
    co_await done;
    std::optional<DateTimeText::LocalTime> remote;
    if (request.Error().empty()) remote = ParseRemoteTime(request.Body());
    // With the device at 14:00 and the remote clock at 06:00 the offset is +8 hours.
    const std::optional<seconds> offset =
        remote ? std::optional<seconds>(DateTimeText::Now() - *remote) : std::nullopt;
    // Bounded returns an offset unchanged only when it is within the limit, so this comparison is
    // the range test. A true offset of zero passes too.
    if (offset && Bounded(*offset) == *offset) {
        dateOffset_ = *offset;
        // Stored only after a good answer, so a failed request cannot overwrite the last usable
        // offset.
        platform::Prefs::Current().SetString("timeOffset", DateTimeText::FormatSpan(dateOffset_));
        if (Notifications::instance)
            Notifications::instance->CreateNotificationNextWeekday(
                0, 0, dateOffset_,
                Zarn::Localization::LocalizationManager::GetText("notification_leaderboard"),
                Notifications::WeeklyResetId);
    } else {
        // No answer, or one that is not a clock: count down on the last good offset.
        dateOffset_ =
            Bounded(DateTimeText::ParseSpan(platform::Prefs::Current().GetString("timeOffset", "00:00:00")));
    }
    engine::Routine countdown = Countdown(timeText);
    co_await countdown;
}

void TimeManager::CountDown(DateTimeText::LocalTime remoteNow) {
    const local_days day = floor<days>(remoteNow);
    const hh_mm_ss clock{remoteNow - day};
    const int weekdayIndex = static_cast<int>(weekday{day}.c_encoding());
    // Sunday counts as 0 and Saturday as 6, so this is 6 minus the weekday; the larger constants
    // keep the remainders from going negative. Wednesday 20:15:30 gives (13 - 3) % 7 = 3 days, 27
    // % 24 = 3 hours, 104 % 60 = 44 minutes and 89 % 60 = 29 seconds.
    Days = (13 - weekdayIndex) % 7;
    Hours = (47 - static_cast<int>(clock.hours().count())) % 24;
    Minutes = (119 - static_cast<int>(clock.minutes().count())) % 60;
    Seconds = (119 - static_cast<int>(clock.seconds().count())) % 60;
    hasCountdown_ = true;
}

std::string TimeManager::CountdownText() const {
    using Zarn::Localization::LocalizationManager;
    // Seconds are left out of the test: with less than a minute to go the numbers would read 0D
    // 00:00.
    if (Days != 0 || Hours != 0 || Minutes != 0)
        return LocalizationManager::GetText("button_leaderboardReset",
                                            {std::to_string(Days), TwoDigits(Hours), TwoDigits(Minutes)});
    const std::string format = LocalizationManager::GetText("button_leaderboardReset");
    // The last minute: the words before the first number, then "<1m" where the numbers stood.
    std::string lead = format.substr(0, format.find('{'));
    while (!lead.empty() && lead.back() == ' ')
        lead.pop_back();
    return lead + " <1m";
}

engine::Routine TimeManager::Countdown(engine::Ref<engine::TextMesh> timeText) {
    // Ends by itself once the text object is gone, for example after a scene change.
    while (timeText) {
        // Worked out from the clock in each pass rather than by taking off a second, so late
        // frames add no drift.
        CountDown(DateTimeText::Now() - dateOffset_);
        const std::string message = CountdownText();
        co_await engine::WaitEndOfFrame{};
        // Looked up again because the text may have been destroyed during the wait.
        if (engine::TextMesh* text = timeText.Get()) text->text = message;
        co_await engine::WaitSeconds{1.0f};
    }
}

void TimeManager::OnApplicationPause(bool paused) {
    if (!paused || !Notifications::instance) return;
    // Time to reset is added to device time, so the hours below are those on the player's own
    // clock.
    DateTimeText::LocalTime t = DateTimeText::Now() + TimeToReset();
    const local_days day = floor<days>(t);
    const hh_mm_ss clock{t - day};
    // Nobody wants a reminder at night: early ones move to 09:00 that morning, late ones to 09:00 the next.
    if (clock.hours().count() <= 8) t = day + hours{9};
    // 21:59 stays, while 22:00 and later move to the next morning. A time just moved to 09:00 is
    // not moved again.
    if (hh_mm_ss{t - floor<days>(t)}.hours().count() > 21) t = floor<days>(t) + days{1} + hours{9};
    Notifications::instance->CreateNotification(
        t, Zarn::Localization::LocalizationManager::GetText("notification_leaderboard"),
        Notifications::WeeklyResetOnPauseId);
}

const engine::MethodTable& TimeManager::Methods() const {
    // The table is empty: no method of this component can be called by name through it.
    static const auto table = engine::MethodTable::Of<TimeManager>({});
    return table;
}
