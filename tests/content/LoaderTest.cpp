/*
 * Boots the start scene frame by frame and checks what the loader leaves behind: the main menu,
 * the stored age, the released touch input and the graphics level. BootFrames plays the user at
 * the age window and returns the frame count, which lets a first launch be compared with a second
 * one on the same preferences. The last test covers how script instances are named and parented.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/AgeTagWindow.h"
#include "game/ads/game/AdManager.h"
#include "game/frame/CreationHelper.h"
#include "game/frame/Global.h"
#include "game/race/input/TouchManager.h"
#include "game/services/notifications/Notifications.h"
#include "platform/prefs/Prefs.h"

namespace {

class LoaderTest : public ::testing::Test {
protected:
    // These statics outlive a single engine, so a test that ran earlier could leave the age
    // configured or the loader marked as done. They are cleared before the scenes are registered.
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        AdManager::ResetForTests();
        Zarn::Ads::AgeTagManager::isConfigSet = false;
        Global::loaderDone = false;
        content::Register(engine);
    }
    void TearDown() override { AdManager::ResetForTests(); }

    // Steps until the loader is gone; answers the age window with an adult's birth date when it opens.
    int BootFrames(bool& windowShown) {
        // Returns the frame on which the loader was gone, or -1 after 1999 frames. windowShown is
        // only ever set to true, so the caller clears it before a call.
        engine.Scenes().LoadNow(0);
        for (int frame = 1; frame < 2000; ++frame) {
            engine.Step();
            if (auto* window = engine::FindObjectOfType<Zarn::Ads::AgeTagWindow>();
                window && window->isShown) {
                windowShown = true;
                EXPECT_FALSE(TouchManager::blockTouch)
                    << "the age window takes the touches while it is shown";
                // The date has to be selected before SetAge, which takes it over and ends the
                // window's hold on the touches.
                window->Select(24, 5, 1990);
                window->SetAge();
                EXPECT_TRUE(TouchManager::blockTouch)
                    << "no other touch reaches a control while the loader lives";
            }
            // Both conditions count: the flag alone may be up while the loader object still exists
            // and still blocks touches.
            if (Global::loaderDone && !engine::FindObject("Loader", true)) return frame;
        }
        return -1;
    }

    engine::Engine engine;
};

TEST_F(LoaderTest, FirstLaunchAsksForTheAgeAndAStoredAgeSkipsTheWindowAndItsPause) {
    bool shown = false;
    const int firstLaunch = BootFrames(shown);
    ASSERT_GT(firstLaunch, 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(engine.Scenes().ActiveScene().name, "MainMenu");
    // A lower bound keeps holding as the years pass, which an exact age would not.
    EXPECT_GE(Zarn::Ads::AgeTagManager::GetAge(), 30);
    EXPECT_FALSE(TouchManager::blockTouch) << "destroying the loader releases touch input";
    EXPECT_NE(engine::FindObject("TSVManager"), nullptr) << "the managers of the start scene persist";

    shown = false;
    // Left true from the first boot, the flag would say nothing about the second one. The
    // preferences are kept on purpose, since the stored age is what skips the window.
    Global::loaderDone = false;
    // If the first launch took 200 frames, this one must take fewer than 150, which leaves ten of
    // the 60 saved frames as slack.
    const int secondLaunch = BootFrames(shown);
    EXPECT_FALSE(shown);
    // The one-second pause after the window (60 frames) is gone with it.
    EXPECT_LT(secondLaunch, firstLaunch - 50);
}

TEST_F(LoaderTest, StoredGraphicsPicksTheQualityLevel) {
    // Stored 0, 1 and 2 map to levels 0, 2 and 4; the values 3 and -1 lie outside that range and
    // show what such a setting ends up as.
    const struct {
        int stored;
        int level;
    } cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, engine::Application::DefaultQualityLevel}, {-1, 3}};
    for (const auto& c : cases) {
        platform::Prefs::Current().SetInt("graphics", c.stored);
        // Without this a level left by the case before could pass for the expected one: stored 2
        // ends at level 4, and stored 3 must not inherit it.
        engine::Application::SetQualityLevel(engine::Application::DefaultQualityLevel);
        engine.Scenes().LoadNow(0);
        EXPECT_EQ(engine::Application::QualityLevel(), c.level) << "graphics " << c.stored;
    }
}

TEST_F(LoaderTest, ScriptInstanceWithoutAnchorIsARootNamedAfterItsType) {
    Notifications* notifications = CreationHelper::SpawnScriptInstance<Notifications>(nullptr);
    ASSERT_NE(notifications, nullptr);
    EXPECT_EQ(notifications->GetObject().Name(), "Notifications");
    EXPECT_EQ(notifications->GetTransform().Parent(), nullptr);
    // The object name carries the namespaces joined with dots, and the transform passed in becomes
    // the parent.
    auto* ads = CreationHelper::SpawnScriptInstance<Zarn::Ads::AgeTagManager>(&notifications->GetTransform());
    EXPECT_EQ(ads->GetObject().Name(), "Zarn.Ads.AgeTagManager");
    EXPECT_EQ(ads->GetTransform().Parent(), &notifications->GetTransform());
}

}  // namespace
