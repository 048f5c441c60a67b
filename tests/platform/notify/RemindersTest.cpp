/*
 * Checks that reminders are listed in order of due time with one entry per id, survive reopening
 * their file, and go to a sink once they fall due. The current time is passed to DeliverDue as a
 * number, so the tests need no clock and no waiting.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "platform/notify/Reminders.h"

namespace {

using platform::notify::Reminder;
using platform::notify::Reminders;

Reminder Make(int id, std::int64_t due, std::int64_t repeat = 0) {
    Reminder r;
    r.id = id;
    r.channel = "basic";
    r.dueMillis = due;
    r.repeatMillis = repeat;
    r.title = "Kolvo Drive";
    r.body = "text " + std::to_string(id);
    return r;
}

std::vector<int> Ids(const std::vector<Reminder>& list) {
    std::vector<int> ids;
    for (const Reminder& r : list)
        ids.push_back(r.id);
    return ids;
}

TEST(RemindersTest, ScheduleReplacesByIdCancelAndSurviveARestart) {
    const auto file =
        std::filesystem::temp_directory_path() / ("kd-rem-" + std::to_string(getpid()) + ".sqlite");
    std::filesystem::remove(file);
    {
        Reminders reminders(file);
        reminders.Schedule(Make(3, 3000));
        reminders.Schedule(Make(1, 1000));
        reminders.Schedule(Make(2, 2000));
        // Replaces the entry due at 3000. At 500 it now comes before id 1, due at 1000, which
        // gives the order {3, 1}.
        reminders.Schedule(Make(3, 500));
        reminders.Cancel(2);
        // Cancelling an id that is not stored must leave the list alone.
        reminders.Cancel(42);
        EXPECT_EQ(Ids(reminders.List()), (std::vector<int>{3, 1}));
    }
    Reminders reopened(file);
    EXPECT_EQ(Ids(reopened.List()), (std::vector<int>{3, 1}));
    EXPECT_EQ(reopened.List()[0].dueMillis, 500);
    reopened.CancelAll();
    // Opens the file again while reopened is still alive, so CancelAll must have reached the file
    // already.
    EXPECT_TRUE(Reminders(file).List().empty());
    std::filesystem::remove(file);
}

TEST(RemindersTest, DueRemindersShowOnceAndRepeatingOnesKeepTheirRhythm) {
    Reminders reminders(":memory:");
    std::vector<int> shown;
    reminders.SetSink([&shown](const Reminder& r) {
        shown.push_back(r.id);
        return false;  // no desktop service: logged instead, still counted as shown
    });
    reminders.Schedule(Make(1, 1000));
    reminders.Schedule(Make(2, 1000, 600));
    reminders.Schedule(Make(3, 5000));
    // One millisecond before the first due time, so nothing may be shown.
    EXPECT_EQ(reminders.DeliverDue(999), 0);
    EXPECT_EQ(reminders.DeliverDue(2000), 2);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(reminders.List()), (std::vector<int>{2, 3}));
    // The slots run 1000, 1600, 2200. At 2000 the first two have passed, yet the reminder is shown
    // once and moves on to 2200.
    EXPECT_EQ(reminders.List()[0].dueMillis, 2200) << "the next slot after now, not a burst of missed ones";
    EXPECT_EQ(Ids(reminders.Delivered()), (std::vector<int>{1, 2}));
}

}  // namespace
