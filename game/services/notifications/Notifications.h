#pragma once
// The game's local-notification schedule: the reminders other parts of the game set and cancel by id.
#include <vector>

#include "engine/core/Component.h"

class Notifications : public engine::Component {
public:
    // Reminder ids.
    static constexpr int WeeklyResetId = 0;
    static constexpr int StarterPackEndId = 1;
    static constexpr int UnusedId = 2;
    // The weekly reset again, set when the app goes to the background.
    static constexpr int WeeklyResetOnPauseId = 3;
    static constexpr int DailyRaceId = 4;
    // Kept apart from the starter-pack reminder, so that filling the tank does not cancel the pack's
    // reminder.
    static constexpr int FuelFullId = 5;

    static void RemoveNotification(int id);

    // Ids cancelled so far in this run, oldest first.
    static const std::vector<int>& CancelledIds() { return cancelledIds; }
    static void ResetForTests() { cancelledIds.clear(); }

private:
    static inline std::vector<int> cancelledIds;
};
