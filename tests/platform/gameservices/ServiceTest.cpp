/*
 * Drives the local game service frame by frame: answers come through callbacks that run during
 * later Tick calls, at a pace set by the mode. The helpers hide that delay by ticking a fixed
 * number of frames and returning the result. The wall clock is fixed, so the test decides which
 * week a score belongs to. Some tests keep the store in memory; those that reopen it use a file
 * and let one Service close before the next opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/WallClock.h"
#include "platform/gameservices/Service.h"

namespace {

using namespace std::chrono;
using namespace platform::gameservices;

// A Wednesday noon, Pacific time.
const sys_seconds kWednesday = sys_seconds{sys_days{2026y / December / 23}} + hours{20};

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::SetFixed(kWednesday); }
    void TearDown() override { engine::WallClock::UseSystem(); }

    static void Frames(Service& service, int frames) {
        for (int i = 0; i < frames; ++i)
            service.Tick();
    }
    // kSlowFrames + 1 ticks cover both the normal and the slow mode. The callback writes to a
    // local, so the answer must come before this returns; without one the result stays false.
    static bool SignIn(Service& service) {
        bool result = false;
        service.Authenticate([&result](bool ok) { result = ok; });
        Frames(service, Service::kSlowFrames + 1);
        return result;
    }
    static ScorePage Load(Service& service, StartFrom start, int rows) {
        ScorePage page;
        service.LoadScores("board", start, rows, [&page](const ScorePage& p) { page = p; });
        Frames(service, 2);
        return page;
    }
    static void Report(Service& service, std::int64_t value) {
        service.ReportScore(value, "board", nullptr);
        Frames(service, 2);
    }
};

TEST_F(ServiceTest, AnswersComeOnLaterFramesAsTheModeSays) {
    Service service(":memory:", "ann");
    bool answered = false;
    service.Authenticate([&answered](bool) { answered = true; });
    EXPECT_FALSE(answered) << "never inside the call";
    service.Tick();
    EXPECT_TRUE(answered);

    service.SetMode(Mode::Slow);
    answered = false;
    service.LoadScores("board", StartFrom::TopScores, 9, [&answered](const ScorePage&) { answered = true; });
    // The slow answer must land on frame kSlowFrames exactly, neither earlier nor later.
    Frames(service, Service::kSlowFrames - 1);
    EXPECT_FALSE(answered);
    service.Tick();
    EXPECT_TRUE(answered);

    service.SetMode(Mode::Offline);
    // The callback clears the flag that is still true from the slow load, so true after 1000
    // frames proves it never ran.
    service.LoadScores("board", StartFrom::TopScores, 9, [&answered](const ScorePage&) { answered = false; });
    Frames(service, 1000);
    EXPECT_TRUE(answered) << "an unreachable service never answers a load";

    service.SetMode(Mode::Fail);
    ScorePage page = Load(service, StartFrom::TopScores, 9);
    EXPECT_FALSE(page.valid);
}

TEST_F(ServiceTest, BoardsKeepEachPlayersBestOfTheWeekAcrossPlayersOnThisMachine) {
    // The process id keeps test programs running side by side off each other's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("kd-gs-" + std::to_string(getpid()) + ".sqlite");
    std::filesystem::remove(file);
    std::string firstId;
    {
        // The inner scope closes the store before the next Service opens the same file.
        Service first(file, "first");
        firstId = first.UserId();
        ASSERT_TRUE(SignIn(first));
        Report(first, 500);
        Report(first, 300);
    }
    {
        // A restart finds the same local player.
        Service reopened(file);
        EXPECT_EQ(reopened.UserId(), firstId) << "the local player is remembered";
        EXPECT_EQ(reopened.UserName(), "first");
    }
    Service service(file);
    ASSERT_TRUE(SignIn(service));
    Report(service, 800);
    ScorePage page = Load(service, StartFrom::TopScores, 9);
    ASSERT_TRUE(page.valid);
    // Three reports, 500, 300 and 800, from the same player make one row that holds the highest.
    ASSERT_EQ(page.scores.size(), 1u);
    EXPECT_EQ(page.scores[0].value, 800) << "a better score replaces, a worse one does not";
    ASSERT_TRUE(page.localUserScore);
    EXPECT_EQ(page.localUserScore->rank, 1);

    // The next week starts with an empty board; the old week stays stored.
    engine::WallClock::Advance(days{4});
    // From Wednesday 23 December, four days lead to Sunday the 27th, when a new Pacific week has
    // begun.
    page = Load(service, StartFrom::TopScores, 9);
    EXPECT_TRUE(page.valid);
    EXPECT_TRUE(page.scores.empty());
    EXPECT_FALSE(page.localUserScore);
    std::filesystem::remove(file);
}

TEST_F(ServiceTest, ProfilesCarryPlainNamesAndPicturesFollowLater) {
    Service service(":memory:", std::string("ev\x01il\n<b>name</b>"));
    EXPECT_EQ(service.UserName(), "evil<b>name</b>")
        << "control characters dropped; markup is the viewer's job";
    EXPECT_FALSE(service.SetUserName("\x02\x03"));
    // Thirty one-byte letters and 18 two-byte ones make 66 bytes. The 64 that stay are 30 + 17 *
    // 2, so one whole letter goes and none is split.
    EXPECT_TRUE(service.SetUserName(std::string(30, 'x') +
                                    "\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82"
                                    "\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82"
                                    "\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82\xc5\x82"));
    EXPECT_EQ(service.UserName().size(), 64u) << "cut on a character boundary";

    std::vector<ProfilePtr> profiles;
    service.LoadUsers({"nobody", service.UserId()},
                      [&profiles](const std::vector<ProfilePtr>& p) { profiles = p; });
    service.Tick();
    ASSERT_EQ(profiles.size(), 1u) << "unknown ids are left out";
    EXPECT_FALSE(profiles[0]->image);
    // The picture appears in the profile object already handed out, so its holder sees it without
    // another load.
    Frames(service, Service::kAvatarFrames);
    ASSERT_TRUE(profiles[0]->image);
    const auto png = Avatar::EncodePng(*profiles[0]->image);
    auto decoded = Avatar::DecodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, profiles[0]->image->pixels);
    EXPECT_FALSE(Avatar::DecodePng({'n', 'o', 't', ' ', 'p', 'n', 'g'}));
}

TEST_F(ServiceTest, AchievementsUnlockOnceAndOnlyWhenSignedIn) {
    Service service(":memory:", "ann");
    service.ReportProgress("a1", 100.0, nullptr);
    Frames(service, 2);
    EXPECT_TRUE(service.UnlockedAchievements().empty());
    ASSERT_TRUE(SignIn(service));
    // Reporting 100 twice must yield a single entry, and reporting 50 none.
    for (int i = 0; i < 2; ++i)
        service.ReportProgress("a1", 100.0, nullptr);
    service.ReportProgress("a2", 50.0, nullptr);
    Frames(service, 2);
    EXPECT_EQ(service.UnlockedAchievements(), std::vector<std::string>{"a1"});
}

TEST_F(ServiceTest, PlayerCentredPagesSurroundThePlayer) {
    const auto file =
        std::filesystem::temp_directory_path() / ("kd-gs2-" + std::to_string(getpid()) + ".sqlite");
    std::filesystem::remove(file);
    // Twelve other players ahead, made by renaming new local profiles in turn.
    for (int i = 0; i < 12; ++i) {
        {
            Service other(file);
            ASSERT_TRUE(SignIn(other));
            Report(other, 1000 - i);
        }
        // Deleting the local row makes the next Service start a new player, while the scores
        // already reported stay on the board.
        platform::sqlite::Database db(file, "");
        db.Run("DELETE FROM local");
    }
    Service me(file, "me");
    ASSERT_TRUE(SignIn(me));
    Report(me, 10);
    ScorePage page = Load(me, StartFrom::PlayerCentered, 6);
    ASSERT_EQ(page.scores.size(), 6u);
    EXPECT_EQ(page.localUserScore->rank, 13);
    // The twelve others hold 1000 down to 989, so 10 points rank 13th. Nobody is below, so the
    // page of six fills upwards: ranks 8 to 13.
    EXPECT_EQ(page.scores.front().rank, 8);
    EXPECT_EQ(page.scores.back().userId, me.UserId());
    std::filesystem::remove(file);
}

}  // namespace
