// The race's settings pane: what closing it stores and hands to the running car and the lesson, and its
// light and horn switches.
#include <gtest/gtest.h>

#include "DisplayRig.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/race/GameOptionController.h"
#include "game/race/TutorialController.h"

namespace {

using Keys = Global::PrefKeyNames;

// Tests open and close the pane by switching its object on and off: on shows the current controls,
// off stores and applies a changed pair. In the preferences steering 0 is tilt and 1 is buttons,
// while acceleration 0 is automatic and 1 is manual throttle.
class GameOptionControllerTest : public DisplayRig {
protected:
    GameOptionControllerTest() {
        Prefs().SetInt(Keys::racesPlayed, 3);
        // The lesson of tilt with automatic throttle, the stored pair, is done.
        Prefs().SetInt(TutorialController::CompletionKey(0, 0), 1);
        MakeDisplay(0, 0);
        engine::Object& lessonObject = Part(display->GetObject(), "Tutorial");
        lessonObject.SetActive(false);
        lesson = &lessonObject.AddComponent<TutorialController>();
        display->tutorialController = lesson;
        engine::Object& pane = Part(display->GetObject(), "OptionWindow");
        options = &pane.AddComponent<GameOptionController>();
        options->textSteering = &Text(pane, "Steering");
        options->textLight = &Text(pane, "Light");
        options->colorOn = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
        options->colorOff = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        pane.SetActive(false);
        engine.Step();
        // Set after the first step, when start-up code has already run and can no longer replace
        // these values.
        car->tiltSteering = true;
        car->autoAcceleration = true;
        car->currentSpeed = 80.0f;
        // With both keys gone, HasKey can tell a pane that stored nothing from one that wrote the
        // same zeros back. A missing pair still reads as tilt with automatic throttle.
        Prefs().DeleteKey(Keys::steering);
        Prefs().DeleteKey(Keys::acceleration);
    }

    static platform::Prefs& Prefs() { return platform::Prefs::Current(); }
    void Open() { options->GetObject().SetActive(true); }
    void Close() { options->GetObject().SetActive(false); }

    TutorialController* lesson = nullptr;
    GameOptionController* options = nullptr;
};

TEST_F(GameOptionControllerTest, ClosingWithoutAChangeStoresNothingAndLeavesCarAndLessonAlone) {
    // Steering turns through three modes, 0 to 1 to a third and back to 0, so three toggles end
    // where they began. What counts on closing is the final pair, not whether a button was
    // pressed.
    for (const int toggles : {0, 3}) {
        Open();
        EXPECT_EQ(options->textSteering->text,
                  Zarn::Localization::LocalizationManager::GetText("button_settings_Steer_tilt"));
        for (int i = 0; i < toggles; ++i)
            options->ToggleSteering();
        Close();
        EXPECT_FALSE(Prefs().HasKey(Keys::steering)) << toggles << " toggles";
        EXPECT_FALSE(Prefs().HasKey(Keys::acceleration)) << toggles << " toggles";
        EXPECT_TRUE(car->tiltSteering);
        EXPECT_TRUE(car->autoAcceleration);
        EXPECT_FLOAT_EQ(car->currentSpeed, 80.0f);
        EXPECT_FALSE(lesson->Running());
    }
}

TEST_F(GameOptionControllerTest, ANewPairIsStoredGivenToTheCarAndTaughtAtLessonSpeed) {
    Open();
    options->ToggleSteering();
    EXPECT_EQ(options->textSteering->text,
              Zarn::Localization::LocalizationManager::GetText("button_settings_Steer_buttons"));
    EXPECT_FALSE(Prefs().HasKey(Keys::steering)) << "stored only when the pane closes";
    Close();
    // The default of -1 keeps a missing key apart from a stored 0. Acceleration was not touched,
    // yet it is written too, because the pair is stored together.
    EXPECT_EQ(Prefs().GetInt(Keys::steering, -1), 1);
    EXPECT_EQ(Prefs().GetInt(Keys::acceleration, -1), 0);
    EXPECT_FALSE(car->tiltSteering) << "the car stops steering by tilt";
    // This pair has no completion mark, so its lesson starts and the car's 80 km/h gives way to
    // the lesson speed.
    EXPECT_FLOAT_EQ(car->currentSpeed, GameOptionController::kLessonSpeedKmh);
    EXPECT_TRUE(lesson->GetObject().ActiveSelf());
    EXPECT_TRUE(lesson->Running());
    EXPECT_EQ(lesson->steeringMode, 1);
}

TEST_F(GameOptionControllerTest, ATaughtPairOnlyChangesTheCar) {
    // CompletionKey takes acceleration first and steering second: (1, 0) is manual throttle with
    // tilt, which one ToggleAcceleration reaches from the default. With the arguments swapped, the
    // mark would belong to buttons and a lesson would start.
    Prefs().SetInt(TutorialController::CompletionKey(1, 0), 1);
    Open();
    options->ToggleAcceleration();
    Close();
    EXPECT_EQ(Prefs().GetInt(Keys::acceleration, -1), 1);
    EXPECT_FALSE(car->autoAcceleration) << "manual throttle";
    EXPECT_TRUE(car->tiltSteering);
    EXPECT_FLOAT_EQ(car->currentSpeed, 80.0f);
    EXPECT_FALSE(lesson->Running());
}

// The first lesson of buttons holds the start back; switching in the pause window to tilt, which was taught,
// ends that lesson and starts the race instead of leaving it without a start.
TEST_F(GameOptionControllerTest, LeavingAWaitingLessonForTaughtControlsStartsTheRace) {
    Prefs().SetInt(Keys::steering, 1);
    // The second Pause below, not Close, has to shut the pane, so the display must know it as its
    // option window; the new pair is stored at that moment.
    display->optionWindow = &options->GetObject();
    display->StartTutorial();
    ASSERT_TRUE(lesson->Running());
    ASSERT_FALSE(race->GameStarted);
    display->Pause();
    display->optionWindow->SetActive(true);
    for (int i = 0; i < 2; ++i)
        options->ToggleSteering();
    display->Pause();
    EXPECT_EQ(Prefs().GetInt(Keys::steering, -1), 0);
    EXPECT_FALSE(lesson->Running());
    EXPECT_TRUE(race->GameStarted);
    EXPECT_TRUE(car->tiltSteering);
}

TEST_F(GameOptionControllerTest, TheLightSwitchFlipsBetweenOnAndOffAndLeavesOtherValues) {
    const std::string on = Zarn::Localization::LocalizationManager::GetText("settings_on");
    const std::string off = Zarn::Localization::LocalizationManager::GetText("settings_off");
    // The pane stays closed here: this switch writes its preference at once, unlike steering and
    // acceleration. A missing key counts as on, so the first toggle stores 0.
    options->ToggleLights();
    EXPECT_EQ(Prefs().GetInt(Keys::lights, -1), 0) << "on until switched off";
    EXPECT_EQ(options->textLight->text, off);
    EXPECT_EQ(options->textLight->color, options->colorOff);
    options->ToggleLights();
    EXPECT_EQ(Prefs().GetInt(Keys::lights, -1), 1);
    EXPECT_EQ(options->textLight->text, on);
    EXPECT_EQ(options->textLight->color, options->colorOn);

    // 7 is neither on nor off, so the toggle has nothing to flip.
    Prefs().SetInt(Keys::horn, 7);
    options->ToggleHorn();
    EXPECT_EQ(Prefs().GetInt(Keys::horn, -1), 7);
}

}  // namespace
