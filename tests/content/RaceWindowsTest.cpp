// The race's windows in the shipped race scene: pause, restart and fuel, the revive offer, the result
// window's cash, the story stage's gates and summary, and the first-race lesson.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gl/Weather.h"
#include "game/data/CarCatalogue.h"
#include "game/data/CarsData.h"
#include "game/data/ConfigurationManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/settings/Slider.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceServices.h"
#include "game/race/ResultWindow.h"
#include "game/race/ReviveWindow.h"
#include "game/race/StageController.h"
#include "game/race/StageSummary.h"
#include "game/race/TutorialController.h"
#include "game/race/input/GameButton.h"
#include "game/race/input/GameSliderButton.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
// Frames that stand for one second of play. engine.Run takes a number of frames, so waits and time
// limits here are multiples of this.
constexpr int kSecond = 60;

// Gives each test a race scene to load and clean state to load it into. The engine is a member, so
// it already exists when the constructor body registers content, and it is still alive while the
// destructor body puts the statics back.
class RaceWindowsTest : public ::testing::Test {
protected:
    RaceWindowsTest() {
        platform::Prefs::Install(nullptr);
        engine::Random::Seed(3);
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        // These statics outlive a test's engine. The restart test changes the play mode and the
        // story tests switch story mode on and pick a stage, so each is set again here before a
        // scene can read it.
        Global::playModeType = Global::one_line;
        Global::isStoryMode = false;
        Global::sceneType = Global::suburbs;
        Global::flag_skip_bonus = false;
        Global::disableInput = false;
        StageController::s_currentStageID = 0;
        RaceServices::StandIn() = {};
        content::Register(engine);
        CarCatalogue::Author(engine::CreateObject("CarsData").AddComponent<CarsData>());
        engine::CreateObject("TSVManager").AddComponent<TSVManager>();
        // One step runs with the catalogue and TSVManager in place before a test loads the race,
        // since the tests read costs and revive times through TSVManager::instance.
        engine.Step();
        // Not the first race, and the lesson of the stored controls is done.
        Prefs().SetInt(Keys::racesPlayed, 3);
        // With this flag at 0 the tilt lesson runs after the start roll and holds the race back,
        // as the last lesson test shows, and StartRace would wait for gameReady in vain.
        Prefs().SetInt(Keys::tutorialAutoTilt, 1);
    }
    ~RaceWindowsTest() override {
        engine::Log::SetSink({});
        engine::Time::SetScale(1.0f);
        // Put back here as well as in the restart test, because a failed ASSERT there would leave
        // with fuel still switched off for the tests that follow.
        ConfigurationManager::Instancce().configuration.fuelAvailable = true;
        Global::isStoryMode = false;
        RaceServices::StandIn() = {};
    }

    static platform::Prefs& Prefs() { return platform::Prefs::Current(); }
    static int Soft() { return RaceServices::GetMoney(0); }

    // Loads the race scene and runs the start roll until the race counts.
    void StartRace() {
        engine.Scenes().LoadNow("Hawaii_Final");
        // Waits for both flags, for at most 600 frames, so a race that never starts fails the
        // check below instead of hanging the run.
        for (int frame = 0; frame < 10 * kSecond && !(Race().GameStarted && Race().gameReady); ++frame)
            engine.Step();
        ASSERT_TRUE(Race().GameStarted);
    }
    // The product is cut to whole frames: 4.5 seconds run 270 of them.
    void Seconds(float seconds) { engine.Run(static_cast<int>(seconds * kSecond)); }

    // The accessors read the static instance on each call. After a restart has loaded the scene
    // again they reach the new objects, where a reference kept from before would point at the old
    // ones.
    GameController& Race() const { return *GameController::instance; }
    GameInterface& Display() const { return *GameInterface::instance; }
    PlayerCarControl& Car() const { return *Race().playerObj; }
    ReviveWindow& Revive() const { return *Display().reviveWindow; }
    ResultWindow& Result() const { return *Display().resultWindow->GetComponent<ResultWindow>(); }
    // An empty reference counts as not shown, and so does an active object under an inactive
    // parent. ActiveSelf, used for the revive window, looks at the object's own flag alone.
    static bool Shown(const engine::Ref<engine::Object>& object) {
        return object && object->ActiveInHierarchy();
    }

    // A finger's press and release on a button of the race's windows, and the frame its call runs in.
    void Press(engine::Object& window, const std::string& path) {
        // The path is followed from the window's own transform. A path that leads nowhere fails
        // here, before the null result is used.
        engine::Transform* button = window.GetTransform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetObject().GetComponent<GameButton>()->OnTouchUp();
        engine.Run(2);
    }

    // Ends the race the way the final crash does, without the crash.
    void EndRace() {
        // The flag goes first, so the window opens on a race that is already over.
        Race().gameOver = true;
        Display().OpenReviveWindow();
    }

    engine::Engine engine;
};

// Tries Restart in four states: fuel one short, fuel switched off, the daily race, and fuel
// enough. Only the last may take fuel.
TEST_F(RaceWindowsTest, RestartPaysTheFuelOfARaceAndIsRefusedWhenItIsShort) {
    StartRace();
    const int cost = TSVManager::instance->GasCost(0);
    Prefs().SetInt(Keys::fuel, cost - 1);
    Display().Pause();
    // A marker value: a restart that went through would write the scene's name over it, so finding
    // it unchanged shows that the refusal asked for no load.
    Global::sceneToLoad = "unchanged";
    Display().Restart();
    EXPECT_TRUE(Shown(Display().refillFuelPopup));
    EXPECT_EQ(Prefs().GetInt(Keys::fuel, 0), cost - 1);
    EXPECT_EQ(Global::sceneToLoad, "unchanged");

    // With fuel switched off nothing is short.
    ConfigurationManager::Instancce().configuration.fuelAvailable = false;
    Display().Restart();
    EXPECT_EQ(Global::sceneToLoad, "Hawaii_Final");
    // The restart went through on a balance one short of the cost, so nothing may have been taken
    // from it.
    EXPECT_EQ(Prefs().GetInt(Keys::fuel, 0), cost - 1);
    EXPECT_TRUE(Shown(Display().loadingWindow));
    // Lets the requested load finish. The calls below need the reloaded scene's controller and
    // interface.
    engine.Run(30);
    ASSERT_NE(GameController::instance, nullptr);

    ConfigurationManager::Instancce().configuration.fuelAvailable = true;
    Prefs().SetInt(Keys::fuel, 10);
    // Read after the reload, so the restart without fuel is not in it. The final count must be
    // exactly one higher, which also shows that the refused daily restart added no race.
    const int races = Global::RacesPlayed();
    Global::playModeType = Global::daily_race;
    Display().Restart();
    EXPECT_EQ(Prefs().GetInt(Keys::fuel, 0), 10) << "no restart of the daily race";
    Global::playModeType = Global::one_line;
    Display().Restart();
    EXPECT_EQ(Prefs().GetInt(Keys::fuel, 0), 10 - cost);
    EXPECT_EQ(Global::RacesPlayed(), races + 1);
}

// Pause() works as a switch: on a running race it opens the window, on a paused one it starts the
// countdown back. Going to the background must therefore not simply call it each time, or the
// second trip here would resume the race.
TEST_F(RaceWindowsTest, GoingToTheBackgroundOnlyPausesAndKeepsARunningCountdown) {
    StartRace();
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_TRUE(Race().isPaused);
    EXPECT_TRUE(Shown(Display().pauseWindow));
    // Paused already: the background leaves it paused.
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_TRUE(Race().isPaused);
    EXPECT_FALSE(Display().counting);

    // Resume: the countdown runs and the background does not touch it.
    Display().Pause();
    EXPECT_TRUE(Display().counting);
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_FALSE(Shown(Display().pauseWindow));
    // Two seconds, 120 frames, outlast the countdown even though the background came in between.
    Seconds(2.0f);
    EXPECT_FALSE(Display().counting);
    EXPECT_FALSE(Race().isPaused);
}

TEST_F(RaceWindowsTest, DeclinedReviveCountsDownIntoTheResultsInFiveSeconds) {
    StartRace();
    EndRace();
    ASSERT_TRUE(Revive().GetObject().ActiveSelf());
    // No test code has set the ready flag of RaceServices here, and the window offers _HardRevive.
    // The watched-video test sets the flag and finds _VideoRevive instead.
    EXPECT_TRUE(Shown(Revive()._HardRevive));
    EXPECT_FALSE(Shown(Revive()._TutorialRevive));
    int frames = 0;
    // Counts the frames the window stays open. The cap of 600 ends the loop if it never closes,
    // and the count then misses the expected range.
    while (Revive().GetObject().ActiveSelf() && frames < 10 * kSecond) {
        engine.Step();
        ++frames;
    }
    // Five seconds are 300 frames, so 294 to 306 pass.
    EXPECT_NEAR(frames, 5 * kSecond, 6);
    EXPECT_TRUE(Shown(Display().resultWindow));
}

TEST_F(RaceWindowsTest, VideoClosedWithoutRewardResumesTheCountdownAndLetsGoOfTheVideo) {
    StartRace();
    RaceServices::StandIn().ready = true;
    // With this off, FinishVideo closes the video without granting the reward.
    RaceServices::StandIn().rewards = false;
    EndRace();
    // Uses up one of the countdown's five seconds, which leaves about four for after the video.
    Seconds(1.0f);
    Revive().VideoRevive();
    EXPECT_TRUE(Global::flag_skip_bonus);
    // The one revive is spent when the video is asked for, not when its reward arrives.
    EXPECT_FALSE(ReviveWindow::s_CanRevive);
    // Twice the length of the whole countdown, so a clock still running behind the video would
    // have closed the window.
    Seconds(10.0f);
    EXPECT_TRUE(Revive().GetObject().ActiveSelf()) << "time stands while the video plays";
    RaceServices::FinishVideo();
    // Both handlers must be gone after the video. One left behind would answer the next video on
    // behalf of a window that is done with it.
    EXPECT_FALSE(RaceServices::RewardedVideoReceivedRewardEvent().HasSubscribers());
    EXPECT_FALSE(RaceServices::RewardedVideoDismissedEvent().HasSubscribers());
    EXPECT_FALSE(Global::flag_skip_bonus);
    EXPECT_FALSE(Global::disableInput);
    // Long enough for the four seconds that were left but too short for a fresh five, so the
    // countdown must go on from where it stood.
    Seconds(4.5f);
    EXPECT_FALSE(Revive().GetObject().ActiveSelf());
    EXPECT_TRUE(Shown(Display().resultWindow));
    EXPECT_TRUE(Race().gameOver);
}

TEST_F(RaceWindowsTest, WatchedReviveVideoPutsTheCarBackOnceAndTheNextEndGoesToTheResults) {
    StartRace();
    RaceServices::StandIn().ready = true;
    EndRace();
    ASSERT_TRUE(Shown(Revive()._VideoRevive));
    Revive().VideoRevive();
    RaceServices::FinishVideo();
    // The reward ends the game-over state at once, but the car is only marked for resetting. It is
    // put back when the countdown runs out, within the 2.5 seconds below.
    EXPECT_FALSE(Race().gameOver);
    EXPECT_TRUE(Race().carResetting);
    Seconds(2.5f);
    EXPECT_FALSE(Race().isPaused);
    EXPECT_FALSE(Race().carResetting) << "the countdown's end put the car back on the road";
    // Compared exactly: the clock was set to the revive time of row 0 and nothing has been taken
    // from it since.
    EXPECT_EQ(Race().gameTime, static_cast<float>(TSVManager::instance->StageReviveTime(0)));
    EXPECT_FALSE(RaceServices::RewardedVideoDismissedEvent().HasSubscribers());

    // A video is still ready, so it is the spent revive that sends this second end past the offer.
    // One step is enough, with no five-second wait.
    EndRace();
    engine.Step();
    EXPECT_FALSE(Revive().GetObject().ActiveSelf());
    EXPECT_TRUE(Shown(Display().resultWindow));
}

// Follows the soft money through two ends of the same race. The second end may pay only the
// difference between the new columns and those already paid.
TEST_F(RaceWindowsTest, ResultCreditsTheRaceCashAtOnceAndARevivedRaceOnlyWhatItAdded) {
    StartRace();
    Race().distanceTravelled = 1000.0f;
    Car().overTaked = 3;
    Race().over100Time = 10.5f;
    const int before = Soft();
    EndRace();
    // Outlasts the five-second offer, which nobody takes, so that the results open.
    Seconds(5.5f);
    ASSERT_TRUE(Shown(Display().resultWindow));
    const ResultWindow& result = Result();
    // Stage row 0: 25 m, 10 a near miss, 2 a second above 100; the first car has no bonuses.
    EXPECT_EQ(result.columns.distance, 40);
    EXPECT_EQ(result.columns.overtakes, 30);
    EXPECT_EQ(result.columns.over100, 21);
    EXPECT_EQ(Soft() - before, 91) << "credited before the count-up ends";
    EXPECT_TRUE(result.Counting());
    Seconds(5.0f);
    EXPECT_FALSE(result.Counting());
    // The count-up only moves the numbers on screen. The balance had its 91 before it began and
    // must not gain from its end.
    EXPECT_EQ(Soft() - before, 91);
    EXPECT_EQ(result.endMoney->text, "91");
    EXPECT_EQ(Prefs().GetInt(Keys::nearMisses, 0), 3);
    // The score is stored as a whole number, under the key that belongs to the one_line mode set
    // in the fixture.
    EXPECT_EQ(Prefs().GetInt(Keys::scoreOneWay, 0), static_cast<int>(Race().score));

    // Revived from the window (the lesson's free revive), the race ends again with more distance.
    Race().tutorial = true;
    Revive().TutorialRevieve();
    Seconds(2.0f);
    // 1500 m make a distance column of 60, of which 40 are paid, and 4 near misses make 40, of
    // which 30 are paid. The time above 100 is unchanged and adds nothing.
    Race().distanceTravelled = 1500.0f;
    Car().overTaked = 4;
    EndRace();
    Seconds(6.0f);
    ASSERT_TRUE(Shown(Display().resultWindow));
    EXPECT_EQ(Soft() - before, 91 + 20 + 10);
    // The total goes from 3 to 4. Adding the race's full count again would give 7.
    EXPECT_EQ(Prefs().GetInt(Keys::nearMisses, 0), 4) << "career totals grow by the increments";
}

// Hands distances straight to the stage instead of driving, so each threshold can be tested from
// just below and just above.
TEST_F(RaceWindowsTest, StoryStagePlacesAndPassesGatesAndIsWonAtTheFinish) {
    Global::isStoryMode = true;
    engine::Object& pin = engine::CreateObject("Pin");
    // The stage is picked before the scene loads, because the race takes its clock from the
    // current stage when it starts.
    pin.AddComponent<StageController>().SelectStage();
    StartRace();
    StageController::Stage& stage = StageController::Current();
    // Stage 0: 55 s, one gate at 1000 m worth 30 s, the finish at 2000 m.
    EXPECT_FLOAT_EQ(Race().gameTime, stage._StageTime);
    ASSERT_EQ(stage._TimeGatesDistances.size(), 1u);
    // A gate is placed 500 m before its distance. The one at 1000 m is missing at 499 and present
    // at 501, and the finish at 2000 m appears by 1501.
    stage.OnDistanceTravelled(499.0f);
    EXPECT_TRUE(Race().timeGatesPoolInUse.empty());
    stage.OnDistanceTravelled(501.0f);
    EXPECT_EQ(Race().timeGatesPoolInUse.size(), 1u);
    // Read just before the gate is passed, so the 30 seconds are measured against the clock of
    // that moment.
    const float clock = Race().gameTime;
    stage.OnDistanceTravelled(1000.0f);
    EXPECT_FLOAT_EQ(Race().gameTime, clock + 30.0f);
    // A passed gate goes back from the used pool to the free one, which is where the finish takes
    // it from.
    EXPECT_EQ(Race().timeGatesPool.size(), 1u);
    stage.OnDistanceTravelled(1501.0f);
    EXPECT_TRUE(stage.finishGateSpawned);
    EXPECT_EQ(Race().timeGatesPoolInUse.size(), 1u) << "the finish reuses the passed gate";

    // Finishing with under a frame left is a win: the time left is taken at the finish.
    Race().gameTime = 0.01f;
    stage.OnDistanceTravelled(2000.0f);
    ASSERT_TRUE(Race().gameOver);
    // The clock runs on until the results stop the car.
    Race().gameTime = -0.5f;
    // StageWon has to go by the time kept at the finish. Going by the clock, now at -0.5, it would
    // call the stage lost.
    EXPECT_TRUE(Race().StageWon());
    Seconds(1.0f);
    EXPECT_FALSE(Revive().GetObject().ActiveSelf()) << "a won stage offers no revive";
    const StageSummary& summary = *Display().resultSummary->GetComponent<StageSummary>();
    ASSERT_TRUE(Shown(Display().resultSummary));
    EXPECT_TRUE(summary.won);
    EXPECT_EQ(summary.stars, 1) << "0.01 s is above the one-star time of 0";
    EXPECT_EQ(StarsController::GetStars(1), 0);
}

TEST_F(RaceWindowsTest, StorySummaryPaysStarsAndReachedMissionsOnce) {
    Global::isStoryMode = true;
    engine::Object& pin = engine::CreateObject("Pin");
    pin.AddComponent<StageController>().SelectStage();
    StartRace();
    const int before = Soft();
    Car().overTaked = 5;
    // Twenty seconds left are enough for all three stars of this stage.
    Race().gameTime = 20.0f;
    // Ends the stage directly, without passing the gates, as only the summary's payments matter
    // here.
    Race().FinishGame();
    Seconds(1.0f);
    const StageSummary& summary = *Display().resultSummary->GetComponent<StageSummary>();
    EXPECT_EQ(summary.stars, 3);
    // Three stars the first time (800) and the near-miss mission (100).
    EXPECT_EQ(Soft() - before, 900);
    EXPECT_EQ(StarsController::GetStars(0), 3);
    EXPECT_EQ(StarsController::GetStars(1), 0);
    // Enabling the object a second time runs the summary's opening again with the same result, and
    // the money must stay as it was.
    Display().resultSummary->SetActive(false);
    Display().resultSummary->SetActive(true);
    EXPECT_EQ(Soft() - before, 900) << "a summary enabled twice pays once";
}

// Plays the lesson for one pair of controls from the end of the start roll to the start of the
// race. The fixture marks only the tilt lesson as done, so this one is still due.
TEST_F(RaceWindowsTest, LessonOfManualThrottleAndButtonsHasFourStepsAndStartsTheRaceOnce) {
    Prefs().SetInt(Keys::acceleration, 1);
    Prefs().SetInt(Keys::steering, 1);
    engine.Scenes().LoadNow("Hawaii_Final");
    // Waits for the end of the roll only. StartRace would wait for gameReady, which stays false as
    // long as the lesson runs.
    for (int frame = 0; frame < 10 * kSecond && Race().starting; ++frame)
        engine.Step();
    TutorialController& lesson = *Display().tutorialController;
    ASSERT_TRUE(lesson.Running());
    EXPECT_FALSE(Race().gameReady) << "the race does not count during the lesson";
    using Step = TutorialController::Step;
    // Gives the lesson up to ten frames to wait for an answer, checks which step it is on, then
    // presses and releases. The press is passed in because pedals and arrows keep their state in
    // different fields.
    const auto answer = [&](Step want, auto press) {
        for (int frame = 0; frame < 10 && lesson.tutorialMode != TutorialController::TutorialMode::wait;
             ++frame)
            engine.Step();
        ASSERT_EQ(lesson.CurrentStep(), want);
        press(true);
        // The button is held for one whole frame, so the lesson's update sees it down before it is
        // let go.
        engine.Step();
        press(false);
    };
    answer(Step::throttle, [&](bool on) { Display().throttleButton->isPressed = on; });
    answer(Step::brake, [&](bool on) { Display().brakeButton->isPressed = on; });
    answer(Step::leftArrow, [&](bool on) { Display().leftArrow->buttonPressed = on; });
    answer(Step::rightArrow, [&](bool on) { Display().rightArrow->buttonPressed = on; });
    EXPECT_FALSE(lesson.Running());
    EXPECT_TRUE(Race().GameStarted);
    EXPECT_EQ(Prefs().GetInt(Keys::tutorialNormalButtons, 0), 1);
    // A second end does nothing: the race was started once.
    lesson.EndTutorial(true);
    // The stored flag for these controls now keeps the lesson from being offered again.
    EXPECT_EQ(TutorialController::ShowTutorial(), false);
}

TEST_F(RaceWindowsTest, TiltLessonEndsOnlyPastAQuarterOfFullSteering) {
    // Undoes the fixture's setting before the scene loads, so that the lesson is due.
    Prefs().SetInt(Keys::tutorialAutoTilt, 0);
    engine.Scenes().LoadNow("Hawaii_Final");
    for (int frame = 0; frame < 10 * kSecond && Race().starting; ++frame)
        engine.Step();
    TutorialController& lesson = *Display().tutorialController;
    using Step = TutorialController::Step;
    for (int frame = 0; frame < 10 && lesson.tutorialMode != TutorialController::TutorialMode::wait; ++frame)
        engine.Step();
    // With automatic throttle there is no throttle step, and the lesson opens with the brake.
    ASSERT_EQ(lesson.CurrentStep(), Step::brake);
    Display().brakeButton->isPressed = true;
    engine.Step();
    Display().brakeButton->isPressed = false;
    engine.Run(3);
    ASSERT_EQ(lesson.CurrentStep(), Step::tilt);
    // The car holds the value the tilt gave it.
    Car().tiltSteering = false;
    // 0.25 has an exact float value, so this tests the limit itself and not a number beside it.
    Car().turnValue = 0.25f;
    engine.Run(3);
    EXPECT_TRUE(lesson.Running()) << "exactly a quarter is not enough";
    // Negative on purpose: the size of the turn counts, not its direction.
    Car().turnValue = -0.26f;
    engine.Step();
    EXPECT_FALSE(lesson.Running());
    EXPECT_TRUE(Race().GameStarted);
    EXPECT_EQ(Prefs().GetInt(Keys::tutorialAutoTilt, 0), 1);
}

}  // namespace

// Weather effects switched on in the race's settings pane bring a snowing stage's snow at once; the pane
// opens from the pause window and its button resumes the race.
TEST_F(RaceWindowsTest, TheSettingsPaneOfThePauseWindowSwitchesTheWeatherOnAtOnce) {
    Prefs().SetInt(Keys::fxEnabled, 0);
    Global::isStoryMode = true;
    auto& pin = engine::CreateObject("Pin").AddComponent<StageController>();
    // Stage 31 is one that snows. With effects off, the race still starts without any.
    pin.SetStageID(31);
    pin.SelectStage();
    StartRace();
    EXPECT_EQ(engine::gl::Weather::snow, 0.0f);
    Display().Pause();
    Press(*Display().pauseWindow, "OptionsButton");
    ASSERT_TRUE(Shown(Display().optionWindow));
    EXPECT_FALSE(Shown(Display().pauseWindow));

    engine::Transform* knobTransform = Display().optionWindow->GetTransform().Find("Weather/Knob");
    ASSERT_NE(knobTransform, nullptr);
    auto& knob = *knobTransform->GetObject().GetComponent<GameSliderButton>();
    knob.OnTouchDown({});
    // Dragged past the bar's end, then back to just right of its middle: the knob rests on the right end.
    knob.OnTouchDrag({1270.0f, 200.0f, 0.0f});
    // A step after each drag lets the knob settle before the next position arrives.
    engine.Step();
    knob.OnTouchDrag({1000.0f, 200.0f, 0.0f});
    engine.Step();
    EXPECT_FLOAT_EQ(knobTransform->Position().x,
                    knobTransform->GetObject().GetComponentInParent<Slider>()->xMax);
    knob.OnTouchUp();
    // The default of -1 tells a setting that was never written from one written as 0.
    EXPECT_EQ(Prefs().GetInt(Keys::fxEnabled, -1), 1);
    // The race is still paused and no scene was loaded, so the snow came from the switch itself.
    EXPECT_GT(engine::gl::Weather::snow, 0.0f);

    Press(*Display().optionWindow, "CloseOptions");
    EXPECT_FALSE(Shown(Display().optionWindow));
    EXPECT_TRUE(Display().counting) << "the race resumes after its countdown";
    // The weather is global and the fixture does not clear it, so the snow would carry over into
    // the next test.
    engine::gl::Weather::Reset();
}
