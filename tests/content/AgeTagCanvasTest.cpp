/*
 * Plays the age window as a player would, in the real scene with the registered content. The test
 * loads scene 0, steps the engine until the window shows, then taps buttons and compares the
 * window's texts. Each tap finds its object by parent and name, projects its position to the
 * screen and feeds a scripted touch there, so layout and input handling are tested along with the
 * window's logic.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/AgeTagWindow.h"
#include "game/ads/game/AdManager.h"
#include "game/frame/Global.h"
#include "game/race/input/TouchManager.h"
#include "platform/prefs/Prefs.h"

namespace {

using Zarn::Ads::AgeTagWindow;

class AgeTagCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is new for each test, but this state is static and would otherwise carry over
        // from an earlier one.
        platform::Prefs::Install(nullptr);
        AdManager::ResetForTests();
        Zarn::Ads::AgeTagManager::ResetForTests();
        Global::loaderDone = false;
        content::Register(engine);
    }
    void TearDown() override { AdManager::ResetForTests(); }

    // The active object named `name` whose parent is named `parentName`.
    static engine::Object* Find(const std::string& parentName, const std::string& name) {
        // The parent's name narrows the search, since a name such as "Up" alone does not say which
        // part of the date it steps. Objects without a parent never match.
        for (const auto& object : engine::Engine::Current().Objects()) {
            const engine::Transform* parent = object->GetTransform().Parent();
            if (object->ActiveInHierarchy() && object->Name() == name && parent &&
                parent->GetObject().Name() == parentName)
                return object.get();
        }
        return nullptr;
    }

    // A finger press and release on the object, as the player's finger would land on it.
    void Tap(const std::string& parentName, const std::string& name) {
        engine::Object* target = Find(parentName, name);
        // A failed assertion leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(target, nullptr) << parentName << "/" << name;
        const glm::vec3 screen =
            TouchManager::interfaceCamera->WorldToScreenPoint(target->GetTransform().Position());
        input.TouchDown(0, {screen.x, screen.y});
        input.TouchUp(0, 2);
        engine.Run(6);
    }

    engine::Engine engine;
    engine::ScriptedInput input;
};

TEST_F(AgeTagCanvasTest, ThePlayerStepsTheDateAndConfirms) {
    engine.Scenes().LoadNow(0);
    AgeTagWindow* window = nullptr;
    // The limit of 600 frames makes a window that never appears fail the assertion below instead
    // of hanging the run.
    for (int frame = 0; frame < 600 && !(window && window->isShown); ++frame) {
        engine.Step();
        window = engine::FindObjectOfType<AgeTagWindow>();
    }
    ASSERT_TRUE(window && window->isShown);
    EXPECT_EQ(window->dayText->text, "24");
    Tap("Day", "Up");
    EXPECT_EQ(window->dayText->text, "25");
    EXPECT_EQ(window->year.Shown(), "1998");
    // Ten years down from 1998 gives 1988.
    Tap("Year", "Down10");
    EXPECT_EQ(window->yearText->text, "1988");
    Tap("Panel", "Confirm");
    EXPECT_FALSE(window->isShown);
    // A lower bound, because the age of someone born in 1988 grows as the years pass.
    EXPECT_GE(Zarn::Ads::AgeTagManager::GetAge(), 37);
}

}  // namespace
