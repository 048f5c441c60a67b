#pragma once
// The weekly reset clock: the boards reset at the end of Saturday on the remote clock service's (US Pacific)
// time. It reads that clock once per menu start, keeps the difference to the device clock (stored, so a run
// without network counts down on the last one), shows the countdown on a 3D text of the menu and schedules
// the weekly-reset reminders. Kept across scene changes; one per run.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/TextMesh.h"
#include "game/frame/DateTimeText.h"

class TimeManager : public engine::Component {
public:
    // The address of the remote clock ("http://host/pst/now"); unset = offline.
    static constexpr std::string_view kClockSetting = "remoteClockUrl";
    static constexpr std::chrono::seconds kRequestTimeout{10};
    // Device and remote clock differ by their zones (at most a day) plus a wrong device clock; an answer
    // further off than this is not a clock.
    static constexpr std::chrono::hours kMaxOffset{48};

    static TimeManager* instance;

    int Days = 7;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;

    std::chrono::seconds DateOffset() const { return dateOffset_; }
    std::chrono::seconds TimeToReset() const;
    // True once a countdown pass has run, so TimeToReset is a reading and not the first-run default.
    bool HasCountdown() const { return hasCountdown_; }

    // Reads the remote clock, then counts down on `timeText` while it exists.
    void UpdateResetTime(engine::TextMesh* timeText);

    // "year-month-day hour:minute:second ..." as a date-time; none for anything else or an invalid date.
    static std::optional<DateTimeText::LocalTime> ParseRemoteTime(std::string_view body);
    // Sets Days..Seconds to the time left until Saturday 23:59:59 of `remoteNow`'s week.
    void CountDown(DateTimeText::LocalTime remoteNow);
    std::string CountdownText() const;

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine ReadClock(engine::Ref<engine::TextMesh> timeText);
    engine::Routine Countdown(engine::Ref<engine::TextMesh> timeText);
    static std::chrono::seconds Bounded(std::chrono::seconds offset);

    std::chrono::seconds dateOffset_{0};
    bool hasCountdown_ = false;
};
