/*
 * Checks the race display against the race and car state it reads: which controls show, how held
 * buttons reach the car, what the texts say, and how banners, pause and race end run. DisplayRig
 * supplies the engine, race and car, and MakeDisplay builds a display for an acceleration and a
 * steering mode. Tests then change race fields and run frames, since the display picks up most
 * changes on its next step; slides, the lost life and the resume countdown need seconds. Play mode
 * and story mode are global and are set before the display is made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/input/ScriptedInput.h"
#include "game/race/CarCamera.h"
#include "game/race/DisplayRig.h"

namespace {

using Bonus = GameInterface::BonusType;

class GameInterfaceTest : public DisplayRig {};

// One pair of stored modes and the controls it should show. Acceleration 1 brings throttle and
// small brake whatever the steering; acceleration 0 brings the big brake, and the small one too
// unless the arrows are up. Steering 1 adds the arrows and steering 2 the swipe area.
struct Layout {
    int acceleration;
    int steering;
    bool throttle, brake, bigBrake, arrows, swipe;
};

TEST_F(GameInterfaceTest, ShowsTheControlsOfTheStoredModes) {
    const Layout layouts[] = {
        {0, 0, false, true, true, false, false}, {1, 0, true, true, false, false, false},
        {0, 1, false, false, true, true, false}, {1, 1, true, true, false, true, false},
        {0, 2, false, true, true, false, true},  {1, 2, true, true, false, false, true},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE("acceleration " + std::to_string(layout.acceleration) + ", steering " +
                     std::to_string(layout.steering));
        GameInterface& d = MakeDisplay(layout.acceleration, layout.steering);
        EXPECT_EQ(Shown(d.throttleButton.Get()), layout.throttle);
        EXPECT_EQ(Shown(d.brakeButton.Get()), layout.brake);
        EXPECT_EQ(Shown(d.bigBrakeButton.Get()), layout.bigBrake);
        EXPECT_EQ(Shown(d.leftArrow.Get()), layout.arrows);
        EXPECT_EQ(Shown(d.rightArrow.Get()), layout.arrows);
        EXPECT_EQ(Shown(d.swipe.Get()), layout.swipe);
        EXPECT_TRUE(Shown(d.hornButton.Get()));
        EXPECT_TRUE(d.pauseButton->ActiveSelf());
        EXPECT_TRUE(d.statistics->ActiveSelf());
        EXPECT_TRUE(d.isInterfaceReady);
        // The step after Destroy lets the old display go before the next layout is built, so that
        // two displays do not act on the same race and car.
        engine::Destroy(&d.GetObject());
        engine.Step();
    }
}

TEST_F(GameInterfaceTest, TiltSteeringSplitsTheScreenBetweenThrottleAndBrake) {
    GameInterface& d = MakeDisplay(1, 0);
    // The colliders are what a touch hits, so their world bounds are measured and not the
    // pictures. On a screen from -640 to 640 the brake takes the left half and the throttle the
    // right, meeting at 0 without a gap.
    const engine::Bounds throttle = d.throttleButton->GetComponent<engine::BoxCollider>()->WorldBounds();
    const engine::Bounds brake = d.brakeButton->GetComponent<engine::BoxCollider>()->WorldBounds();
    EXPECT_NEAR(throttle.Min().x, 0.0f, 1e-3f);
    EXPECT_NEAR(throttle.Max().x, 640.0f, 1e-3f);
    EXPECT_NEAR(brake.Min().x, -640.0f, 1e-3f);
    EXPECT_NEAR(brake.Max().x, 0.0f, 1e-3f);
    // Laying out again after a pause keeps the halves where they are.
    d.EnableInterface();
    EXPECT_NEAR(d.throttleButton->GetComponent<engine::BoxCollider>()->WorldBounds().Min().x, 0.0f, 1e-3f);
}

TEST_F(GameInterfaceTest, TurnButtonsSitTogetherWithManualThrottleAndApartWithout) {
    GameInterface& manual = MakeDisplay(1, 1);
    // The distance is measured between facing edges, the left arrow's right edge and the right
    // arrow's left edge, so it does not depend on how wide the arrows are.
    const float leftMax = manual.leftArrow->GetComponent<engine::BoxCollider>()->WorldBounds().Max().x;
    EXPECT_NEAR(manual.rightArrow->GetComponent<engine::BoxCollider>()->WorldBounds().Min().x,
                leftMax + 100.0f, 1e-3f);
    engine::Destroy(&manual.GetObject());
    engine.Step();

    GameInterface& automatic = MakeDisplay(0, 1);
    EXPECT_FLOAT_EQ(automatic.rightArrow->GetTransform().LocalPosition().x, 540.0f);
    // The big brake fills the gap between the arrows, less a margin.
    EXPECT_NEAR(automatic.bigBrakeButton->GetComponent<engine::BoxCollider>()->Size().x, 900.0f - 20.0f,
                1e-3f);
}

// Three buttons as held, and the two flags the car should get from them. Either brake turns the
// brakes on. The small brake leaves the throttle on, while the big brake cuts it: throttle with
// small brake gives both flags, and adding the big brake leaves the brakes alone.
struct Held {
    bool throttle, brake, bigBrake;
    bool throttleOn, brakesOn;
};

TEST_F(GameInterfaceTest, TurnsTheHeldButtonsIntoThrottleAndBrake) {
    GameInterface& d = MakeDisplay(1, 1);
    const Held cases[] = {
        {true, false, false, true, false}, {false, true, false, false, true},
        {false, false, true, false, true}, {true, true, false, true, true},
        {true, true, true, false, true},   {false, false, false, false, false},
    };
    for (const Held& held : cases) {
        d.throttleButton->isPressed = held.throttle;
        d.brakeButton->isPressed = held.brake;
        d.bigBrakeButton->isPressed = held.bigBrake;
        engine.Step();
        EXPECT_EQ(car->isThrottleOn, held.throttleOn) << held.throttle << held.brake << held.bigBrake;
        EXPECT_EQ(car->isBrakesOn, held.brakesOn) << held.throttle << held.brake << held.bigBrake;
    }
}

TEST_F(GameInterfaceTest, AutomaticThrottleHidesTheThrottleAndLeavesItOff) {
    GameInterface& d = MakeDisplay(0, 0);
    d.brakeButton->isPressed = true;
    engine.Step();
    EXPECT_FALSE(Shown(d.throttleButton.Get()));
    // The flag stands for the button only. It stays off in automatic mode too, so it cannot be
    // read as a sign that the car is not accelerating.
    EXPECT_FALSE(car->isThrottleOn);
    EXPECT_TRUE(car->isBrakesOn);
}

// The controller tests have another struct of this name; the unnamed namespaces keep the two apart
// when both are linked into one program.
struct ClockCase {
    float gameTime;
    const char* text;
    const char* icon;
};

TEST_F(GameInterfaceTest, ClockNeverShowsNegativeTimeAndTurnsRedAtTenSeconds) {
    Global::playModeType = Global::time_challenge;
    GameInterface& d = MakeDisplay();
    EXPECT_TRUE(d.timeText->GetObject().ActiveSelf());
    // The time is cut to tenths, not rounded, so 12.36 shows 12.3. The colour follows the uncut
    // value: 10.05 also reads "10 s" but is still above ten and stays green, while exactly 10 is
    // red. Below zero the text stops at 0.
    const ClockCase cases[] = {
        {90.0f, "90 s", "green"}, {12.36f, "12.3 s", "green"}, {10.05f, "10 s", "green"},
        {10.0f, "10 s", "red"},   {3.5f, "3.5 s", "red"},      {-1.0f, "0 s", "red"},
    };
    for (const ClockCase& c : cases) {
        race->gameTime = c.gameTime;
        engine.Step();
        EXPECT_EQ(d.timeText->text, c.text) << c.gameTime;
        EXPECT_EQ(d.redGreenChanger->renderer->sprite, c.icon) << c.gameTime;
    }
}

TEST_F(GameInterfaceTest, TheClockShowsOnlyInTimedModes) {
    GameInterface& d = MakeDisplay();
    EXPECT_FALSE(d.timeText->GetObject().ActiveSelf());
    EXPECT_TRUE(d.pointsObject->ActiveSelf());
    EXPECT_FALSE(d.moneyObject->ActiveSelf());
}

struct CashCase {
    int doubleMoney, doubleMoneyNoAds;
    Global::SceneType location;
    const char* text;
};

TEST_F(GameInterfaceTest, DailyRaceCashDoublesForTheStoredFlagAndAgainAtNight) {
    Global::playModeType = Global::daily_race;
    GameInterface& d = MakeDisplay();
    EXPECT_TRUE(d.moneyObject->ActiveSelf());
    EXPECT_FALSE(d.goLife->ActiveSelf());
    // Three cars overtaken are worth 600 before any doubling, which is 200 each.
    car->overTaked = 3;
    // Either stored flag doubles the 600 to 1200, and the night city doubles that again to 2400.
    // Flags and location change while the display is up, so the text must be worked out anew on
    // the next step.
    const CashCase cases[] = {
        {0, 0, Global::suburbs, "600"},
        {1, 0, Global::suburbs, "1200"},
        {1, 0, Global::night_city, "2400"},
        {0, 1, Global::night_city, "2400"},
    };
    for (const CashCase& c : cases) {
        platform::Prefs::Current().SetInt(Global::PrefKeyNames::doubleMoney, c.doubleMoney);
        platform::Prefs::Current().SetInt(Global::PrefKeyNames::doubleMoneyNoAds, c.doubleMoneyNoAds);
        Global::sceneType = c.location;
        engine.Step();
        EXPECT_EQ(StatText(GameInterface::kDailyCashText), c.text);
    }
}

TEST_F(GameInterfaceTest, WritesScoreAndBonusTimes) {
    MakeDisplay();
    // The values are chosen so that rounding would show: 1234.9 must give 1234 and 2.349 must give
    // 2.34. The 1.5 checks that no zero is added to fill the second place.
    race->score = 1234.9f;
    race->over100TimeCurr = 2.349f;
    race->oppositeDirectionTimeCurr = 1.5f;
    engine.Step();
    EXPECT_EQ(StatText(GameInterface::kScoreText), "1234");
    EXPECT_EQ(StatText(GameInterface::kOver100Text), "2.34");
    EXPECT_EQ(StatText(GameInterface::kWrongWayText), "1.5");
}

TEST_F(GameInterfaceTest, StoryStagesLeaveBannersAndScoreAlone) {
    Global::isStoryMode = true;
    GameInterface& d = MakeDisplay();
    EXPECT_FALSE(d.pointsObject->ActiveSelf());
    // These values would change the score text and bring up a banner outside story mode; here the
    // text stays empty and the list of visible banners too.
    race->score = 500.0f;
    race->over100TimeCurr = 1.0f;
    engine.Step();
    EXPECT_EQ(StatText(GameInterface::kScoreText), "");
    EXPECT_TRUE(d.visibleStats.empty());
}

TEST_F(GameInterfaceTest, FreeModeShowsNoFloatingTextAndNoBanners) {
    Global::playModeType = Global::free_mode;
    GameInterface& d = MakeDisplay();
    EXPECT_FALSE(d.over100Object->ActiveSelf());
    EXPECT_FALSE(d.oppositeObject->ActiveSelf());
    EXPECT_FALSE(d.combo->ActiveSelf());
    // The calls are still allowed in this mode but must create no object, which is why the scene
    // is searched by name afterwards.
    d.ShowFloatingText({0.5f, 0.5f, 7.0f}, 150, true);
    d.ShowFloatingTextTimer("5");
    EXPECT_EQ(engine::FindObject("FloatingPoints"), nullptr);
    EXPECT_EQ(engine::FindObject("FloatingTime"), nullptr);
}

TEST_F(GameInterfaceTest, FloatingTextsSayPlusTheCountAtTheSpawnDepth) {
    GameInterface& d = MakeDisplay();
    // The last argument chooses the kind: true makes a points text, false a cash text. The middle
    // of the screen (0.5, 0.5) comes out at x 4350, y 0, and the depth of 7 at z -93, which is 7
    // in front of -100.
    d.ShowFloatingText({0.5f, 0.5f, 7.0f}, 150, true);
    d.ShowFloatingText({0.5f, 0.5f, 7.0f}, 400, false);
    d.ShowFloatingTextTimer("5");
    const engine::Object* points = engine::FindObject("FloatingPoints");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetComponent<engine::TextMesh>()->text, "+ 150");
    EXPECT_EQ(points->GetTransform().Position(), glm::vec3(4350.0f, 0.0f, -93.0f));
    EXPECT_EQ(engine::FindObject("FloatingCash")->GetComponent<engine::TextMesh>()->text, "+ 400");
    const engine::Object* time = engine::FindObject("FloatingTime");
    EXPECT_EQ(time->GetComponent<engine::TextMesh>()->text, "+ 5s");
    // The timer text takes no spawn point, so it keeps z at 0.
    EXPECT_EQ(time->GetTransform().Position(), glm::vec3(4350.0f, 0.0f, 0.0f));
}

TEST_F(GameInterfaceTest, SecondBannerStepsTheFirstDownAndHidingTheNewerBringsItBackUp) {
    GameInterface& d = MakeDisplay();
    EXPECT_FLOAT_EQ(d.maxX - d.minX, 242.0f);
    // A running time above 0 brings a banner in and 0 sends it out. The waits of 1.1 seconds let
    // each slide finish, so that the exact end positions can be compared.
    race->over100TimeCurr = 0.5f;
    Seconds(1.1f);
    EXPECT_TRUE(d.showed[0]);
    EXPECT_FLOAT_EQ(d.over100Object->GetTransform().Position().x, d.maxX);
    race->oppositeDirectionTimeCurr = 0.5f;
    Seconds(1.1f);
    // The newest banner takes the upper place, maxY, and pushes the older one down to minY. When
    // the newer leaves, the older one must return to maxY, or a hole would stay above it.
    EXPECT_FLOAT_EQ(d.over100Object->GetTransform().Position().y, d.minY);
    EXPECT_FLOAT_EQ(d.oppositeObject->GetTransform().Position().y, d.maxY);

    race->oppositeDirectionTimeCurr = 0.0f;
    Seconds(1.1f);
    EXPECT_FALSE(d.showed[1]);
    EXPECT_FLOAT_EQ(d.oppositeObject->GetTransform().Position().x, d.minX);
    EXPECT_FLOAT_EQ(d.over100Object->GetTransform().Position().y, d.maxY);
    EXPECT_EQ(d.visibleStats, std::deque<Bonus>{Bonus::over100});
}

TEST_F(GameInterfaceTest, HidingTheOlderBannerLeavesTheNewerWhereItIs) {
    GameInterface& d = MakeDisplay();
    race->over100TimeCurr = 0.5f;
    // Only one frame passes here, so the second banner arrives while the first is still sliding
    // in. Both must still reach their proper places.
    engine.Step();
    race->oppositeDirectionTimeCurr = 0.5f;
    Seconds(1.1f);
    race->over100TimeCurr = 0.0f;
    Seconds(1.1f);
    // The older banner leaves sideways from the lower place, and the newer one already has the
    // upper place, so its height must not change.
    EXPECT_FLOAT_EQ(d.over100Object->GetTransform().Position().x, d.minX);
    EXPECT_FLOAT_EQ(d.oppositeObject->GetTransform().Position().x, d.maxX);
    EXPECT_FLOAT_EQ(d.oppositeObject->GetTransform().Position().y, d.maxY);
    EXPECT_EQ(d.visibleStats, std::deque<Bonus>{Bonus::opposite});
}

TEST_F(GameInterfaceTest, ComboBannerSlidesInForACountAboveOneAndOutAtZero) {
    GameInterface& d = MakeDisplay();
    // This banner comes in from the other side: shown, it lies 242 to the left of its resting
    // place, the same width the bonus banners travel.
    const float rest = d.combo->GetTransform().Position().x;
    d.SetComboCount(3);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(d.combo->GetTransform().Position().x, rest - 242.0f);
    EXPECT_EQ(d.comboText->text, "3");
    d.SetComboCount(0);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(d.combo->GetTransform().Position().x, rest);
    // The count stays readable while the banner slides out; writing 0 at once would show a
    // meaningless number on the way.
    EXPECT_EQ(d.comboText->text, "3");
    EXPECT_FALSE(d.showed[3]);
}

TEST_F(GameInterfaceTest, ALostLifeShowsTheNewCountAfterAPause) {
    GameInterface& d = MakeDisplay();
    PlayerCarControl::Life_amount = 3;
    d.UpdateLifes(false);
    EXPECT_EQ(StatText(GameInterface::kLivesText), "3");
    PlayerCarControl::Life_amount = 2;
    // With true the number is blanked at once and comes back later. The two checks put its return
    // between 1.4 and 1.6 seconds. With false, as above, the text changes immediately.
    d.UpdateLifes(true);
    EXPECT_EQ(StatText(GameInterface::kLivesText), "");
    Seconds(1.4f);
    EXPECT_EQ(StatText(GameInterface::kLivesText), "");
    Seconds(0.2f);
    EXPECT_EQ(StatText(GameInterface::kLivesText), "2");

    // Crashes in the modes that never end on lives count on below 0; the display stops at 0.
    PlayerCarControl::Life_amount = -24;
    d.UpdateLifes(false);
    EXPECT_EQ(StatText(GameInterface::kLivesText), "0");
}

TEST_F(GameInterfaceTest, BackKeyPausesAndTheResumeCountsDownBeforeTheRaceGoesOn) {
    GameInterface& d = MakeDisplay(1, 1);
    engine::ScriptedInput input;
    // The key reaches the display through the scripted input on the next step, so this covers the
    // same path as a real key press. Engine time then stands still and the controls are hidden.
    input.PressKey(engine::KeyCode::Escape);
    engine.Step();
    EXPECT_TRUE(race->isPaused);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_TRUE(d.pauseWindow->ActiveSelf());
    EXPECT_FALSE(d.isInterfaceReady);
    EXPECT_FALSE(Shown(d.throttleButton.Get()));

    // The same call that pauses also resumes. Time runs again and the window closes at once, but
    // the race stays marked as paused until the countdown is over, so the driver gets time to
    // prepare.
    d.Pause();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(d.pauseWindow->ActiveSelf());
    EXPECT_TRUE(d.counting);
    EXPECT_TRUE(d.countingObjects[0]->ActiveSelf());
    // The first countdown object gives way to the second within 0.55 seconds. After 1.55 seconds
    // in all the countdown has ended, and only then do the race and the controls come back.
    Seconds(0.55f);
    EXPECT_FALSE(d.countingObjects[0]->ActiveSelf());
    EXPECT_TRUE(d.countingObjects[1]->ActiveSelf());
    EXPECT_TRUE(race->isPaused);
    Seconds(1.0f);
    EXPECT_FALSE(d.counting);
    EXPECT_FALSE(race->isPaused);
    EXPECT_TRUE(d.isInterfaceReady);
    EXPECT_TRUE(Shown(d.throttleButton.Get()));
}

TEST_F(GameInterfaceTest, NoPauseOnceTheRaceIsOver) {
    GameInterface& d = MakeDisplay();
    // A pause at this point would stop engine time and, with it, the steps that lead on to the
    // results.
    race->gameOver = true;
    d.Pause();
    EXPECT_FALSE(race->isPaused);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

// The race camera rides in the car in the cockpit view: hiding the car at the race end must not switch the
// camera off (a black screen); the view button goes with the other controls.
TEST_F(GameInterfaceTest, TheRaceEndHidesCarAndControlsAndReachesTheResults) {
    GameInterface& d = MakeDisplay(1, 0);
    // The camera hangs below the car as in the cockpit view. A child is inactive in the hierarchy
    // when its parent is switched off, so it has to be taken out from under the car before the car
    // is hidden.
    engine::Object& eye = engine::CreateObject("RaceCamera");
    eye.GetTransform().SetParent(&car->GetTransform(), false);
    eye.AddComponent<engine::Camera>();
    race->carCamera = &eye.AddComponent<CarCamera>();
    engine.Step();
    EXPECT_TRUE(d.cameraButton->ActiveSelf());
    // The car is set moving first, so that finding it stopped afterwards is the work of FinishGame
    // and not its state from the start.
    car->isMoving = true;
    race->FinishGame();
    engine.Step();
    EXPECT_TRUE(d.reviveOffered);
    EXPECT_TRUE(d.resultsOpened);
    EXPECT_FALSE(car->GetObject().ActiveSelf());
    EXPECT_FALSE(car->isMoving);
    EXPECT_FALSE(d.isInterfaceReady);
    EXPECT_FALSE(d.statistics->ActiveSelf());
    EXPECT_FALSE(d.cameraButton->ActiveSelf());
    EXPECT_TRUE(eye.ActiveInHierarchy());
    EXPECT_FALSE(eye.GetTransform().IsChildOf(car->GetTransform()));
}

TEST(GameInterfaceNumbersTest, TruncatesAndWritesNumbersWithoutTrailingZeros) {
    // The second argument is the number of decimals kept. Cutting goes toward zero, so -2.349 to
    // one place gives -2.3, where rounding down would give -2.4.
    EXPECT_FLOAT_EQ(GameInterface::ChangeFloat(2.349f, 2.0f), 2.34f);
    EXPECT_FLOAT_EQ(GameInterface::ChangeFloat(-2.349f, 1.0f), -2.3f);
    // The 2 passed to FormatNumber is an upper limit of decimals: 2.3 gets no second digit, and
    // whole numbers lose the point as well.
    const std::pair<float, const char*> cases[] = {{2.34f, "2.34"}, {2.3f, "2.3"}, {2.0f, "2"}, {0.0f, "0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(GameInterface::FormatNumber(value, 2), text);
}

}  // namespace
