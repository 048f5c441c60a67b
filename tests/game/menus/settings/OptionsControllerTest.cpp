/*
 * Takes an OptionsController through the opening and closing of its pane. Activating the pane
 * loads the stored steering choice into the label, toggling changes the choice the controller
 * holds, and deactivating the pane stores it. The fixture therefore leaves the pane inactive, so
 * that a test can prepare the preferences before it opens.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/TextMesh.h"
#include "game/frame/PrefKeyNames.h"
#include "game/menus/settings/OptionsController.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

class OptionsControllerTest : public ::testing::Test {
protected:
    OptionsControllerTest() {
        platform::Prefs::Install(nullptr);
        auto& steering = engine::CreateObject("Steering").AddComponent<engine::TextMesh>();
        options.textSteering = &Zarn::Localization::TMLocalizedLabel::Attach(steering, "");
        pane.SetActive(false);
        options.textSteering->localizationId.clear();
    }

    // Members are built in declaration order, so the engine exists before the initialisers below
    // create their objects.
    engine::Engine engine;
    engine::Object& pane = engine::CreateObject("OptionsPane");
    OptionsController& options = pane.AddComponent<OptionsController>();
};

TEST_F(OptionsControllerTest, OpeningShowsTheStoredChoiceAndClosingUnchangedWritesNothing) {
    platform::Prefs::Current().SetInt(Keys::steering, 2);
    pane.SetActive(true);
    EXPECT_EQ(options.textSteering->localizationId, "button_settings_Steer_swipe");
    // Steering cycles through three values, so three toggles starting from 2 end at 2 again.
    for (int i = 0; i < 3; ++i)
        options.ToggleSteering();
    EXPECT_EQ(options.textSteering->localizationId, "button_settings_Steer_swipe");
    // With the key gone, a write on closing would show up even if it stored the same 2.
    platform::Prefs::Current().DeleteKey(Keys::steering);
    pane.SetActive(false);
    EXPECT_FALSE(platform::Prefs::Current().HasKey(Keys::steering))
        << "three toggles come back: nothing written";
}

TEST_F(OptionsControllerTest, AChangedChoiceIsStoredWhenThePaneCloses) {
    // Nothing is stored yet, so both choices start from 0 and one toggle takes each to 1.
    pane.SetActive(true);
    options.ToggleSteering();
    options.ToggleAcceleration();
    EXPECT_EQ(options.textSteering->localizationId, "button_settings_Steer_buttons");
    EXPECT_EQ(platform::Prefs::Current().GetInt(Keys::steering), 0) << "written only on close";
    pane.SetActive(false);
    EXPECT_EQ(platform::Prefs::Current().GetInt(Keys::steering), 1);
    EXPECT_EQ(platform::Prefs::Current().GetInt(Keys::acceleration), 1);
}

}  // namespace
