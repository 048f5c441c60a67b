/*
 * Drives a whole race through RaceRig and checks scoring, the clock, traffic, the start roll,
 * distance and the race log. A typical test builds a rig for one play mode, calls RollToStart so
 * that the race is really under way, holds the car at a speed and a side of the road, runs a
 * number of frames and then reads the controller's fields. Preferences, the random generator, the
 * wall clock, the data folder and the Logger are shared by the whole process, so the tests that
 * change them have to put them back or set them anew.
 */
#include "game/race/GameController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/data/CarInfo.h"
#include "game/race/Logger.h"
#include "game/race/RaceRig.h"
#include "platform/files/Files.h"
#include "platform/prefs/Prefs.h"

namespace {

// Frames in one second of race time; the expected rates and times below hold only while a rig
// frame lasts 1/60 s.
constexpr int kSecond = 60;
// Beside the oncoming lanes (z < 0) and in them (z > 0).
constexpr float kOwnSide = -2.0f;
constexpr float kOncomingSide = 2.0f;
// Speed and above-100 points a second at 120 km/h with the one-way score constants: 1.2^3 x 30 + 12^2.
constexpr float kPointsAt120 = 195.84f;

class GameControllerTest : public ::testing::Test {
protected:
    // Some tests store a selected car or a bonus, so preferences are installed anew before and
    // after each test. The fixed seed makes the random choices the same on every run.
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        engine::Random::Seed(7);
    }
    void TearDown() override { platform::Prefs::Install(nullptr); }
};

// Points earned in one second at a steady speed, after the first frame that opens a stretch above 100.
float PointsPerSecond(RaceRig& rig) {
    // The frame that opens a stretch above 100 adds no stretch time yet. Leaving it out of the
    // difference makes the next 60 frames one full second of both speed points and above-100
    // points.
    rig.Frames(1);
    const float score = rig.race->score;
    rig.Frames(kSecond);
    return rig.race->score - score;
}

// One steady speed with what it earns in a second and how long the stretch above 100 km/h has
// lasted by then; 0 seconds also means that no stretch is open.
struct RateCase {
    float speedKmh;
    float pointsPerSecond;
    float over100Seconds;
};
// GoogleTest finds this overload by the argument's type and uses it to name the case in a failure,
// in place of a dump of its bytes.
void PrintTo(const RateCase& c, std::ostream* out) {
    *out << c.speedKmh << " km/h";
}

class ScoreRateTest : public GameControllerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ScoreRateTest, SteadySpeedEarnsItsRate) {
    const RateCase& c = GetParam();
    RaceRig rig(Global::one_line);
    rig.RollToStart();
    rig.Hold(c.speedKmh, kOwnSide);
    // The speed part is (speed / 100)^3 x 30 and the part above 100 is (speed / 10)^2. At 80 km/h
    // that gives 0.512 x 30 = 15.36; at 150 km/h it gives 101.25 + 225 = 326.25.
    EXPECT_NEAR(PointsPerSecond(rig), c.pointsPerSecond, 0.05f);
    EXPECT_NEAR(rig.race->over100Time, c.over100Seconds, 1e-4f);
    EXPECT_EQ(rig.race->over100, c.over100Seconds > 0.0f);
}

// At 60 km/h the cubic formula alone would give 6.48 points, so that case shows the lower limit is
// exclusive.
INSTANTIATE_TEST_SUITE_P(Speeds, ScoreRateTest,
                         ::testing::Values(RateCase{50.0f, 0.0f, 0.0f},
                                           // Exactly 60 earns nothing, exactly 100 nothing above 100.
                                           RateCase{60.0f, 0.0f, 0.0f}, RateCase{80.0f, 15.36f, 0.0f},
                                           RateCase{100.0f, 30.0f, 0.0f},
                                           RateCase{120.0f, kPointsAt120, 1.0f},
                                           RateCase{150.0f, 326.25f, 1.0f}));

TEST_F(GameControllerTest, StretchAbove100EndsAtTheFirstSlowerFrame) {
    RaceRig rig(Global::one_line);
    rig.RollToStart();
    rig.Hold(120.0f, kOwnSide);
    // One frame opens the stretch and 60 more fill one second. The slower frame that follows
    // clears the running time but must keep the total at 1 second.
    rig.Frames(kSecond + 1);
    rig.Car().currentSpeed = 100.0f;
    rig.Frames(1);
    EXPECT_FALSE(rig.race->over100);
    EXPECT_EQ(rig.race->over100TimeCurr, 0.0f);
    EXPECT_NEAR(rig.race->over100Time, 1.0f, 1e-4f);
}

struct WrongWayCase {
    Global::PlayModeType mode;
    bool counted;
    // What speed alone earns in this mode. The default suits the modes with the one-way constants;
    // time_challenge overrides it with 69.12 + 144 = 213.12.
    float speedPointsPerSecond = kPointsAt120;
};
void PrintTo(const WrongWayCase& c, std::ostream* out) {
    *out << "play mode " << c.mode;
}

class WrongWayTest : public GameControllerTest, public ::testing::WithParamInterface<WrongWayCase> {};

TEST_P(WrongWayTest, CountsOnlyWhereTheTwoLeftLanesComeTowardYou) {
    const WrongWayCase& c = GetParam();
    RaceRig rig(c.mode);
    rig.RollToStart();
    // The lane directions decide what z > 0 means: the same position is the wrong way in one mode
    // and ordinary driving in another.
    EXPECT_EQ(rig.race->tracks[0].backward, c.counted);
    EXPECT_EQ(rig.race->tracks[1].backward, c.counted);
    EXPECT_FALSE(rig.race->tracks[2].backward);
    rig.Hold(120.0f, kOncomingSide);
    // 120^2 / 30 = 480 points a second on top of the speed points.
    EXPECT_NEAR(PointsPerSecond(rig), c.speedPointsPerSecond + (c.counted ? 480.0f : 0.0f), 0.1f);
    // PointsPerSecond ran 61 frames, and the first one only opened the stretch, so the time is 1
    // second. The distance is 120 x 1.33 = 159.6 for that second.
    EXPECT_NEAR(rig.race->oppositeDirectionTime, c.counted ? 1.0f : 0.0f, 1e-4f);
    EXPECT_NEAR(rig.race->wrongWayDistance, c.counted ? 120.0f * 1.33f : 0.0f, 0.01f);

    // Slower than 60 km/h on the oncoming side ends the stretch.
    rig.Car().currentSpeed = 50.0f;
    // A single slow frame is enough to clear the running time, as with the stretch above 100.
    rig.Frames(1);
    EXPECT_FALSE(rig.race->oppositeDirection);
    EXPECT_EQ(rig.race->oppositeDirectionTimeCurr, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, WrongWayTest,
                         ::testing::Values(WrongWayCase{Global::one_line, false},
                                           WrongWayCase{Global::two_line, true},
                                           // The time challenge pays 40 x 1.2^3 for speed.
                                           WrongWayCase{Global::time_challenge, false, 213.12f},
                                           WrongWayCase{Global::free_mode, true},
                                           WrongWayCase{Global::daily_race, false}));

struct ClockCase {
    Global::PlayModeType mode;
    bool timed;
};
void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << "play mode " << c.mode;
}

class ClockTest : public GameControllerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, RunsOutOnlyInTimedModesAndThenNothingMoreIsEarned) {
    const ClockCase& c = GetParam();
    RaceRig rig(c.mode);
    rig.RollToStart();
    rig.Hold(120.0f, kOncomingSide);
    // The roll to the start must not have used up any of the 90 seconds.
    EXPECT_FLOAT_EQ(rig.race->gameTime, 90.0f);

    // The clock stands still while the car is reset after a collision.
    rig.Car().isMoving = false;
    rig.Frames(kSecond);
    EXPECT_FLOAT_EQ(rig.race->gameTime, 90.0f);
    rig.Car().isMoving = true;

    // Half a second is left and a full second is driven, so a timed race passes zero and ends on
    // the way. In the other modes the value has to stay at exactly 0.5.
    rig.race->gameTime = 0.5f;
    rig.Frames(kSecond);
    EXPECT_EQ(rig.race->gameOver, c.timed);
    if (!c.timed) {
        EXPECT_FLOAT_EQ(rig.race->gameTime, 0.5f);
        return;
    }
    EXPECT_LT(rig.race->gameTime, 0.0f);
    EXPECT_FALSE(rig.race->StageWon());
    // The car still stands in the oncoming lanes at the speed set before, so score and bonus times
    // would go on growing if the end of the race did not stop them.
    const float score = rig.race->score;
    const float over100 = rig.race->over100Time;
    const float wrongWay = rig.race->oppositeDirectionTime;
    rig.Frames(kSecond);
    EXPECT_EQ(rig.race->score, score);
    EXPECT_EQ(rig.race->over100Time, over100);
    EXPECT_EQ(rig.race->oppositeDirectionTime, wrongWay);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClockTest,
                         ::testing::Values(ClockCase{Global::time_challenge, true},
                                           ClockCase{Global::daily_race, true},
                                           ClockCase{Global::one_line, false},
                                           ClockCase{Global::two_line, false},
                                           ClockCase{Global::free_mode, false}));

// Traffic made in three seconds at 120 km/h after the race started once or, as after the tutorial, twice.
int TrafficAfterStarting(int starts) {
    // Both calls use the same seed and the same drive, so the number of starts is the only
    // difference between their results.
    engine::Random::Seed(11);
    RaceRig rig(Global::one_line);
    rig.RollToStart();
    rig.Hold(120.0f, kOwnSide);
    // The counter is static and runs on across rigs, so only the difference belongs to this race.
    const int before = RaceRig::trafficMade;
    // The roll has already started the race once, so the loop runs starts - 1 times: not at all
    // for 1, once for 2.
    for (int start = 1; start < starts; ++start)
        rig.race->StartGame();
    rig.Frames(3 * kSecond);
    EXPECT_TRUE(rig.race->gameReady);
    EXPECT_TRUE(rig.race->GameStarted);
    return RaceRig::trafficMade - before;
}

TEST_F(GameControllerTest, StartingAgainStartsNoSecondTrafficChain) {
    const int once = TrafficAfterStarting(1);
    // Without some traffic in the first run, the comparison below would hold for 0 and 0 and prove
    // nothing.
    EXPECT_GT(once, 1);
    EXPECT_EQ(TrafficAfterStarting(2), once);
}

TEST_F(GameControllerTest, EveryStartOfTheRaceStartsTheLogsRaceClock) {
    // A clock that stands still makes the durations exact: it moves only by the 30 seconds
    // advanced below, however long the frames take to run.
    engine::WallClock::SetFixed(std::chrono::system_clock::time_point{std::chrono::hours(24 * 365 * 50)});
    RaceRig rig(Global::one_line);
    EXPECT_EQ(Logger::Instance()->RaceDuration(), std::chrono::seconds(0)) << "no race started yet";
    rig.RollToStart();
    const auto started = Logger::Instance()->_RaceStart;
    EXPECT_NE(started, DateTimeText::Earliest());
    engine::WallClock::Advance(std::chrono::seconds(30));
    EXPECT_EQ(Logger::Instance()->RaceDuration(), std::chrono::seconds(30));
    // The tutorial's end starts the race again.
    rig.race->StartGame();
    // The second start must take the current time instead of keeping the first one, which brings
    // the duration back to 0.
    EXPECT_EQ(Logger::Instance()->_RaceStart, started + std::chrono::seconds(30));
    EXPECT_EQ(Logger::Instance()->RaceDuration(), std::chrono::seconds(0));
    engine::WallClock::UseSystem();
}

TEST_F(GameControllerTest, DailyRaceStartsFromTheDefaultMultipliers) {
    {
        // This rig is needed only to have the car data loaded. It is gone before the races below,
        // which find the doubled speeding bonus through the saved car info.
        RaceRig rig(Global::one_line);
        CarInfo info = CarInfo::Load(*CarsData::instance->cars[0]);
        info.speedingBonus = 2.0f;
        info.Save();
    }
    auto rateAt120 = [](Global::PlayModeType mode) {
        RaceRig rig(mode);
        rig.RollToStart();
        rig.Hold(120.0f, kOwnSide);
        return PointsPerSecond(rig);
    };
    // The stored bonus doubles both parts of the rate, 2 x 195.84 = 391.68. The daily race has to
    // ignore it and stay at 195.84, although the same preferences are in place.
    EXPECT_NEAR(rateAt120(Global::one_line), 2.0f * kPointsAt120, 0.1f);
    EXPECT_NEAR(rateAt120(Global::daily_race), kPointsAt120, 0.1f);
}

struct BuildCase {
    int carID;
    float topGearMaxRPM;
};
void PrintTo(const BuildCase& c, std::ostream* out) {
    *out << "car " << c.carID;
}

class BuildTest : public GameControllerTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildTest, BuildsTheSelectedCarFromTheSteeringTable) {
    const int carID = GetParam().carID;
    // The choice has to be stored before the rig exists, because the car is built while the rig is
    // set up.
    platform::Prefs::Current().SetInt("car", carID);
    RaceRig rig(Global::one_line);
    const PlayerCarControl& car = rig.Car();
    const TSVManager& tables = *TSVManager::instance;
    // This is an ASSERT because back() and front() below have no defined result on an empty gear
    // list.
    ASSERT_EQ(static_cast<int>(car.gears.size()), tables.GetGearsCount(carID));
    EXPECT_FLOAT_EQ(car.gears.back().maxRPM, GetParam().topGearMaxRPM);
    EXPECT_FLOAT_EQ(car.gears.front().minVel,
                    tables.GetCarSpeedMod(carID, 0) * static_cast<float>(tables.GetVelocityMin(carID, 0)));
    EXPECT_EQ(PlayerCarControl::carID, carID);
    // During the roll the car waits at x = 14 while the start object rolls from 11.1.
    EXPECT_FLOAT_EQ(car.GetTransform().Position().x, 14.0f);
    EXPECT_FALSE(car.isMoving);
    EXPECT_NEAR(car.GetTransform().LocalScale().x, 1.1f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cars, BuildTest, ::testing::Values(BuildCase{0, 3000.0f}, BuildCase{7, 3700.0f}));

TEST_F(GameControllerTest, StartRollHandsOverOnceTheCurveReachesZero) {
    RaceRig rig(Global::daily_race);
    EXPECT_EQ(rig.Car().GetObject().Name(), "Police");
    // Half a second in, the roll is still going on: the curve is below zero and the car's speed
    // follows it without its fraction, so -12.7 would give -12.
    rig.Frames(30);
    EXPECT_TRUE(rig.race->starting);
    EXPECT_LT(rig.race->startVelocity, 0.0f);
    EXPECT_EQ(rig.Car().currentSpeed, std::trunc(rig.race->startVelocity));
    rig.RollToStart();
    EXPECT_GE(rig.race->startVelocity, 0.0f);
    EXPECT_TRUE(rig.race->GameStarted);
    EXPECT_TRUE(rig.Car().isMoving);
    EXPECT_FALSE(rig.race->startCar->ActiveSelf());
    // The distance counts from where the car stood when the race started.
    EXPECT_FLOAT_EQ(rig.race->StartPlayerCarPosition(), 14.0f);
}

TEST_F(GameControllerTest, DistanceCountsWholeMetresPerOrigin) {
    RaceRig rig(Global::one_line);
    rig.RollToStart();
    rig.Hold(120.0f, kOwnSide);
    const float origin = rig.race->StartPlayerCarPosition();
    auto driveTo = [&rig](float x) {
        glm::vec3 position = rig.Car().GetTransform().Position();
        position.x = x;
        rig.Car().GetTransform().SetPosition(position);
        rig.Frames(1);
    };
    // 10.5 m rounds to the even 10.
    driveTo(origin + 10.5f * 1.33f);
    EXPECT_EQ(rig.race->distanceTravelled, 10.0f);
    // The new origin is the car's present place, 10.5 m on. The 10 m counted so far are kept, and
    // the next 2.6 m round to 3, which makes 13.
    rig.race->SetStartPosition();
    driveTo(origin + 10.5f * 1.33f + 2.6f * 1.33f);
    EXPECT_EQ(rig.race->distanceTravelled, 13.0f);
}

TEST_F(GameControllerTest, RaceLogNumbersItsEntries) {
    // The process number keeps test runs that share the temporary folder out of each other's
    // files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kd-race-log-" + std::to_string(::getpid()));
    platform::Files::SetDataDir(folder);
    engine::WallClock::SetFixed(std::chrono::sys_days{std::chrono::year{2024} / 3 / 9} +
                                std::chrono::hours(14) + std::chrono::minutes(5) + std::chrono::seconds(7));
    // The log writes local time, so a zero offset makes the expected 14:05:07 the same in every
    // time zone.
    engine::WallClock::SetUtcOffset(std::chrono::seconds(0));
    {
        RaceRig rig(Global::two_line);
        Logger::Instance()->StartRace();
        Logger::Log("first");
        Logger::Log("second");
    }
    // The text is read first, then the clock and folder are restored, and only then does
    // ASSERT_TRUE check it. A failed ASSERT leaves the test at once and would skip any cleanup
    // placed after it.
    const auto text = platform::Files::ReadText(folder / "2024-03-09.txt");
    engine::WallClock::UseSystem();
    platform::Files::SetDataDir({});
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(text);
    // The number goes up with each entry, not with each race. No line break follows an entry's
    // text, so the second header stands directly after "first".
    EXPECT_EQ(*text, "Race ID 1 [two_line] [14:05:07]\nfirstRace ID 2 [two_line] [14:05:07]\nsecond");
}

}  // namespace
