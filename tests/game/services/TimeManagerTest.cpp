/*
 * Tests the weekly countdown, which runs on a remote clock while the device clock is fixed at
 * Wednesday noon UTC. A loopback server plays the remote clock, and the difference between the two
 * is kept in the preferences for runs without a usable answer. The reminders that the countdown
 * and a pause schedule are read back from the in-memory list.
 */
#include <thread>

#include "ServicesRig.h"
#include "TextServer.h"
#include "game/frame/DateTimeText.h"
#include "game/services/TimeManager.h"
#include "game/services/notifications/Notifications.h"

namespace servicestest {
namespace {

class TimeManagerTest : public ServicesRig {
protected:
    void SetUp() override {
        ServicesRig::SetUp();
        // The clock's reminders carry the ids of Notifications, so that component is put in place
        // before the clock and both are started by the same frame.
        engine->CreateObject("Notifications").AddComponent<Notifications>();
        clock = &engine->CreateObject("TimeManager").AddComponent<TimeManager>();
        text = &engine->CreateObject("resetText").AddComponent<engine::TextMesh>();
        Frames(1);
    }
    // Steps (with short real pauses for the loopback answer) until the countdown wrote its text.
    void RunClock() {
        // The loop ends as soon as the text is not empty, so a caller that runs the clock again
        // must clear the text first. Otherwise it would stop at once with the old text.
        clock->UpdateResetTime(text);
        for (int i = 0; i < 3000 && text->text.empty(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    TimeManager* clock = nullptr;
    engine::TextMesh* text = nullptr;
};

TEST_F(TimeManagerTest, TheCountdownRunsToTheEndOfSaturday) {
    // The countdown ends on Saturday at 23:59:59. From Wednesday 10:15:20 that is 3 days and
    // 13:44:39, and the shown text drops the seconds. Below one minute it changes to "<1m", and
    // Sunday 00:00:00 already counts towards the following Saturday, 6 days and 23:59:59 away.
    struct Case {
        const char* remote;
        int days, hours, minutes, seconds;
        const char* shown;
    } cases[] = {
        {"2026-12-23 10:15:20", 3, 13, 44, 39, "RESET IN 3D 13:44"},
        {"2026-12-26 23:59:30", 0, 0, 0, 29, "RESET IN <1m"},
        {"2026-12-27 00:00:00", 6, 23, 59, 59, "RESET IN 6D 23:59"},
    };
    for (const Case& c : cases) {
        clock->CountDown(*TimeManager::ParseRemoteTime(c.remote));
        EXPECT_EQ(clock->Days, c.days) << c.remote;
        EXPECT_EQ(clock->Hours, c.hours) << c.remote;
        EXPECT_EQ(clock->Minutes, c.minutes) << c.remote;
        EXPECT_EQ(clock->Seconds, c.seconds) << c.remote;
        EXPECT_EQ(clock->CountdownText(), c.shown);
    }
}

TEST_F(TimeManagerTest, OnlyAClockAnswerCounts) {
    // The cases cover missing parts, a month, day or hour that does not exist, and text in front
    // of the date. Text after a complete time is accepted, as the next check shows.
    for (const char* bad : {"", "2026-12-23", "2026-13-01 10:00:00", "2026-02-30 10:00:00",
                            "2026-12-23 25:00:00", "<html>2026-12-23 10:00:00</html>", "2026-12-23 10:00"})
        EXPECT_FALSE(TimeManager::ParseRemoteTime(bad)) << bad;
    EXPECT_TRUE(TimeManager::ParseRemoteTime("2026-12-23 10:00:00 PST extra\n"));
}

TEST_F(TimeManagerTest, TheOffsetIsStoredAndCarriesARunWithoutNetwork) {
    TextServer server("/pst/now");
    platform::http::Settings::Set(TimeManager::kClockSetting, server.Url());
    // The device says 12:00 UTC; the remote clock says 10:00: two hours behind.
    server.Answer("2026-12-23 10:00:00 PST");
    RunClock();
    // The offset is device time minus remote time, 12:00 - 10:00 = 2 hours, so it is positive when
    // the remote clock is behind. The countdown then starts from 10:00:00, which leaves 3 days and
    // 13:59:59.
    EXPECT_EQ(clock->DateOffset(), std::chrono::hours{2});
    EXPECT_EQ(platform::Prefs::Current().GetString("timeOffset"), "02:00:00");
    EXPECT_EQ(text->text, "RESET IN 3D 13:59");
    ASSERT_FALSE(platform::notify::Reminders::Current().List().empty());
    EXPECT_EQ(platform::notify::Reminders::Current().List()[0].id, Notifications::WeeklyResetId);

    // A garbage answer and an answer days off both fall back to the stored offset; the countdown still runs.
    for (const char* answer : {"garbage", "2026-12-01 10:00:00"}) {
        server.Answer(answer);
        text->text.clear();
        RunClock();
        EXPECT_EQ(clock->DateOffset(), std::chrono::hours{2}) << answer;
        EXPECT_FALSE(text->text.empty()) << answer;
    }
    // Clearing the settings removes the server's address, so the two hours can no longer come from
    // a new answer.
    platform::http::Settings::Clear();
    text->text.clear();
    RunClock();
    EXPECT_EQ(clock->DateOffset(), std::chrono::hours{2});
}

TEST_F(TimeManagerTest, ADuplicateDestroysItselfAndPausingSchedulesADaytimeReminder) {
    // A Ref turns false once its object is destroyed, so it can be tested after the frame in which
    // the duplicate removes itself. A plain pointer would dangle there.
    engine::Ref<TimeManager> second = &engine->CreateObject("TimeManager2").AddComponent<TimeManager>();
    Frames(1);
    EXPECT_EQ(TimeManager::instance, clock);
    EXPECT_FALSE(second);

    // The hours are added to the fixed 12:00. 12 + 11 gives 23:00, which moves to 09:00 the next
    // day. 12 + 17 gives 05:00, which moves to 09:00 of that same day. 12 + 3 gives 15:00, which
    // is daytime and stays.
    struct Case {
        int hoursLeft;
        std::string expected;
    } cases[] = {
        {11, "2026-12-24 09:00:00"},  // 23:00 tonight: tomorrow morning
        {17, "2026-12-24 09:00:00"},  // 05:00: that morning
        {3, "2026-12-23 15:00:00"},
    };
    for (const Case& c : cases) {
        clock->Days = 0;
        clock->Hours = c.hoursLeft;
        clock->Minutes = clock->Seconds = 0;
        // Pausing schedules the reminder, and resuming makes the next round's pause a real change
        // of state. The list is read after the resume, so the reminder has to outlast it.
        engine->SetPaused(true);
        engine->SetPaused(false);
        const auto& list = platform::notify::Reminders::Current().List();
        auto it = std::find_if(list.begin(), list.end(),
                               [](const auto& r) { return r.id == Notifications::WeeklyResetOnPauseId; });
        ASSERT_NE(it, list.end());
        const auto expected = DateTimeText::Parse(c.expected);
        EXPECT_EQ(it->dueMillis, duration_cast<milliseconds>(expected.time_since_epoch()).count())
            << c.expected;
    }
}

}  // namespace
}  // namespace servicestest
