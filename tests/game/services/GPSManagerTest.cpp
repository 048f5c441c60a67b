/*
 * Runs the leaderboard manager and its panel against a local game service whose mode can be
 * online, slow or failing. Scores and requests go out through the manager, the answers arrive
 * during later frames, and the tests then read the panel's rows, the manager's cached pages and
 * the stored preferences. Frames must therefore pass between a request and its check. Simulated
 * modes and a movable clock make timeouts, late answers and weekly resets repeatable.
 */
#include "ServicesRig.h"
#include "game/frame/DateTimeText.h"
#include "game/services/TimeManager.h"

namespace servicestest {
namespace {

using platform::gameservices::Mode;

class GPSManagerTest : public ServicesRig {
protected:
    // Manager and panel, signed in, a few frames on.
    GPSManager& SignedIn() {
        // The panel is made after the manager, and the frames that follow give the sign-in time to
        // finish before a test asks for anything.
        GPSManager& manager = MakeManager();
        MakePanel();
        Frames(3);
        EXPECT_TRUE(manager.IsLoggedIn());
        return manager;
    }
    void Show(GPSManager& manager, GPSManager::LeaderboardType board) {
        manager.ShowLeaderboards(board);
        Frames(10);
    }
};

TEST_F(GPSManagerTest, ARaceScoreAppearsOnTheWeeksBoardWithThePlayersRank) {
    AddRival("rival1", "Zed", 900);
    AddRival("rival2", "Zed", 100);
    GPSManager& manager = SignedIn();
    manager.SetLeaderboard(GPSManager::TwoWay, 500);
    Frames(3);
    Show(manager, GPSManager::TwoWay);
    EXPECT_EQ(LeaderboardUI::instance->View(), "rows");
    EXPECT_EQ(Name(0), "ZED - 900");
    EXPECT_EQ(Name(1), "ME - 500");
    EXPECT_EQ(Position(1), "2");
    EXPECT_EQ(manager.playerRank, 2);
    // The own row is known by its id: the rival called like someone else is not lit.
    EXPECT_TRUE(LeaderboardUI::instance->Field(1)->glow->ActiveSelf());
    EXPECT_FALSE(LeaderboardUI::instance->Field(0)->glow->ActiveSelf());
    EXPECT_FALSE(LeaderboardUI::instance->Field(2)->glow->ActiveSelf());

    // A better score replaces it, a worse one does not; the cached page is asked again after ResetCache.
    manager.SetLeaderboard(GPSManager::TwoWay, 1200);
    // The service keeps the best score, so 50 leaves 1200 standing. The panel still shows 500
    // until the cached page is thrown away, because showing a cached board does not ask the
    // service again.
    manager.SetLeaderboard(GPSManager::TwoWay, 50);
    Frames(3);
    Show(manager, GPSManager::TwoWay);
    EXPECT_EQ(Name(1), "ME - 500") << "the page of this run is cached";
    manager.ResetCache();
    Show(manager, GPSManager::TwoWay);
    EXPECT_EQ(Name(0), "ME - 1,200");
    EXPECT_EQ(Position(0), "1");
    EXPECT_EQ(Name(3), "NONE");
    EXPECT_EQ(Position(3), "-");
}

TEST_F(GPSManagerTest, AnEmptyBoardShowsNineEmptyRowsAndIsNotCached) {
    GPSManager& manager = SignedIn();
    Show(manager, GPSManager::OneWay);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Name(i), "NONE");
        EXPECT_EQ(Position(i), "-");
    }
    // The empty text means no page is stored, so the next showing can pick up scores that have
    // arrived since. The update flag must also be down, or the board would still count as loading.
    EXPECT_EQ(manager.currentScores[GPSManager::OneWay], "");
    EXPECT_FALSE(manager._IsUpdatingLeaderboard);
}

TEST_F(GPSManagerTest, APlayerRankedEighthOrLowerSeesTheTopThreeThenTheRowsAroundThem) {
    for (int i = 0; i < 12; ++i)
        AddRival("r" + std::to_string(i), "rival" + std::to_string(i), 1000 - i);
    GPSManager& manager = SignedIn();
    // Twelve rivals hold 1000 down to 989, so a score of 10 ranks thirteenth. The nine rows are
    // split into ranks 1 to 3 and the six ranks 8 to 13, with the player in the last row.
    manager.SetLeaderboard(GPSManager::TwoWay, 10);
    Frames(3);
    Show(manager, GPSManager::TwoWay);
    std::vector<std::string> ranks;
    for (int i = 0; i < 9; ++i)
        ranks.push_back(Position(i));
    EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2", "3", "8", "9", "10", "11", "12", "13"}));
    EXPECT_EQ(Name(8), "ME - 10");
}

TEST_F(GPSManagerTest, StaleAnswersAreDroppedAndAMissingProfileLeavesABlankName) {
    AddRival("gone", "Ghost", 700, GPSManager::OneWay);
    AddRival("r1", "Ann", 300, GPSManager::TwoWay);
    GPSManager& manager = SignedIn();
    manager._TimeOut = 0.5f;
    Service().SetMode(Mode::Slow);
    manager.ShowLeaderboards(GPSManager::TwoWay);
    // These frames outlast the half-second limit but not the slow answer, which is still on its
    // way when the timeout view appears.
    Frames(40);
    EXPECT_EQ(LeaderboardUI::instance->View(), "timeout");
    Service().SetMode(Mode::Online);
    // The player moves on to the one-way board before the two-way answer arrives.
    platform::sqlite::Database(root / "gameservices.sqlite", "").Run("DELETE FROM players WHERE id = 'gone'");
    // The score of the deleted player remains on the one-way board, only the profile is gone. The
    // request runs in online mode, while the earlier two-way answer is still pending and falls due
    // during the long wait below.
    manager.ShowLeaderboards(GPSManager::OneWay);
    Frames(platform::gameservices::Service::kSlowFrames + 10);
    EXPECT_EQ(manager.currenLeaderboardIndex, GPSManager::OneWay);
    EXPECT_EQ(Name(0), " - 700") << "a profile the service lost gives a blank name";
    EXPECT_EQ(LeaderboardUI::instance->View(), "rows");
    EXPECT_EQ(manager.currentScores[GPSManager::TwoWay], "") << "the late two-way answer was dropped";
}

TEST_F(GPSManagerTest, PagingWrapsAsThePanelExpects) {
    GPSManager& manager = SignedIn();
    struct Case {
        int from;
        bool next;
        int to;
    } cases[] = {{0, true, 1}, {1, true, 0}, {2, true, 0}, {0, false, 2}, {2, false, 1}, {1, false, 0}};
    // The two directions are not mirror images: next swaps between 0 and 1 and leaves 2 for 0,
    // while previous walks 0, 2, 1, 0. The frames after a case let its request finish before the
    // index is set again.
    for (const Case& c : cases) {
        manager.currenLeaderboardIndex = c.from;
        if (c.next)
            manager.NextLeaderboard();
        else
            manager.PreviousLeaderboard();
        EXPECT_EQ(manager.currenLeaderboardIndex, c.to) << c.from << (c.next ? " next" : " previous");
        Frames(5);
    }
}

TEST_F(GPSManagerTest, TheLastWeekViewShowsTheSavedPageOnceTheResetPassed) {
    AddRival("r1", "Ann", 300);
    GPSManager& manager = SignedIn();
    Show(manager, GPSManager::TwoWay);
    const std::string page = manager.currentScores[GPSManager::TwoWay];
    ASSERT_NE(page, "");
    // Without a reading of the reset clock a save keeps the stored reset time.
    manager.SaveLeaderboards();
    EXPECT_FALSE(platform::Prefs::Current().HasKey("timeToReset"));
    EXPECT_EQ(platform::Prefs::Current().GetString("currentWeek0"), page);

    // The stored reset time lies an hour ahead, so the first update must not promote the saved
    // page. After the clock moves two hours the reset is an hour past, and the same call copies
    // currentWeek0 to lastWeek0 and shows it.
    platform::Prefs::Current().SetString("timeToReset", DateTimeText::Format(DateTimeText::Now() + hours{1}));
    manager.UpdateBestOfWeek();
    Frames(5);
    EXPECT_EQ(Name(0), "NONE") << "the reset has not passed yet";
    engine::WallClock::Advance(hours{2});
    manager.UpdateBestOfWeek();
    Frames(5);
    EXPECT_EQ(Name(0), "ANN - 300");
    EXPECT_EQ(platform::Prefs::Current().GetString("lastWeek0"), page);
}

TEST_F(GPSManagerTest, AFailingServiceShowsTheOfflineViewsAndLosesNothing) {
    platform::Prefs::Current().SetString("currentWeek0", "r1;Ann;1;300|");
    platform::Prefs::Current().SetString("lastWeek0", "r1;Ann;1;200|");
    // The mode is set before the manager exists, so its very first sign-in fails. The two saved
    // pages above must survive the calls that follow, ResetCache included.
    Service().SetMode(Mode::Fail);
    GPSManager& manager = MakeManager();
    MakePanel();
    Frames(3);
    EXPECT_FALSE(manager.IsLoggedIn());
    EXPECT_EQ(LeaderboardUI::instance->View(), "reconnect");
    manager.ShowLeaderboards(GPSManager::TwoWay);
    manager.SetLeaderboard(GPSManager::TwoWay, 999);
    manager.SetAchevment(GPSManager::Speed101);
    Frames(5);
    manager.ResetCache();
    EXPECT_EQ(LeaderboardUI::instance->View(), "reconnect");
    EXPECT_EQ(platform::Prefs::Current().GetString("currentWeek0"), "r1;Ann;1;300|");
    EXPECT_EQ(platform::Prefs::Current().GetString("lastWeek0"), "r1;Ann;1;200|");

    Service().SetMode(Mode::Online);
    // Reconnecting alone brings the rows back; no board has to be asked for again.
    LeaderboardUI::instance->ReconnectToGPS();
    Frames(10);
    EXPECT_TRUE(manager.IsLoggedIn());
    EXPECT_EQ(LeaderboardUI::instance->View(), "rows");
}

TEST_F(GPSManagerTest, RacesEarnWholeFamiliesOfAchievementsReportedOnce) {
    using A = GPSManager::AchievmentType;
    GPSManager::RaceFinals finals;
    // Reaching a step also earns the lower ones of its family, and the limit itself counts: 20
    // overtakes earn the steps 20 and 5. Speed gives three, plain overtakes two, those over 130
    // two and those over 170 two, nine in total. Four overtakes over 205 and a score of 9999 earn
    // nothing.
    finals.maxSpeedInGame = 170.0f;
    finals.overTaked = 20;
    finals.overTakedOver130 = 35.0f;
    finals.overTakedOver170 = 25.0f;
    finals.overTakedOver205 = 4.0f;
    finals.score = 9999.0f;
    EXPECT_EQ(GPSManager::AchievementsFor(finals),
              (std::vector<A>{A::Speed166, A::Speed120, A::Speed101, A::Overtakes20, A::Overtakes5,
                              A::Overtakes15Speed130, A::Overtakes35Speed130, A::Overtakes25Speed170,
                              A::Overtakes10Speed170}));
    // An index without an achievement gives an empty id.
    EXPECT_EQ(GPSManager::GetAchievementID(23), "");
    EXPECT_EQ(GPSManager::GetLeaderboardID(GPSManager::Current),
              GPSManager::GetLeaderboardID(GPSManager::TwoWay));

    GPSManager& manager = SignedIn();
    manager.ReportAchievements(finals);
    manager.ReportAchievements(finals);
    Frames(3);
    // Reporting the same race twice still leaves nine unlocked.
    EXPECT_EQ(Service().UnlockedAchievements().size(), 9u);
}

}  // namespace
}  // namespace servicestest
