#pragma once
// The daily race's panel of the main menu: a countdown to the next midnight while the race is locked, a play
// button once it is not. Playing locks the race until the next midnight (kept in "lockTime") and starts it
// through the menu hub; a reminder is set while the app is in the background.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextMesh.h"
#include "game/frame/DateTimeText.h"

class DailyQuest : public engine::Component {
public:
    static constexpr int kReminderId = 4;

    // Set in the scene.
    engine::Ref<engine::TextMesh> DailyCountdown;
    engine::Ref<engine::Object> _Panel;

    DateTimeText::LocalTime _LockTime{};
    std::string _LockTimeText;
    DateTimeText::LocalTime _Today{};
    bool _IsDailyAvailable = false;

    void PlayDailyQuest();

    // When the stored lock ends; none when the race is not locked. A lock that does not read is cleared, and
    // one more than a day ahead (the clock was set back) is moved to the next midnight.
    static std::optional<DateTimeText::LocalTime> StoredLock();
    // Locks the race until the midnight after now, by the calendar.
    static DateTimeText::LocalTime Lock();
    static DateTimeText::LocalTime NextMidnight(DateTimeText::LocalTime now);
    // "hh:mm:ss" of a time left.
    static std::string CountdownText(std::chrono::seconds left);

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

private:
    void EnableDailyQuest();
    engine::Routine CountDown();
};
