/*
 * Checks a round trip between the menu and a race through the loader scene. Objects of a scene
 * that was left must read as empty, while one marked to be kept stays the same object throughout.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "game/frame/Global.h"

namespace {

// Changes scene the way the game does: the target goes into Global, "loader_scene" loads it.
void ChangeScene(engine::Engine& engine, const std::string& target) {
    Global::sceneToLoad = target;
    Global::loadingOperation = engine.Scenes().LoadAsync("loader_scene");
    // Stops after 60 frames, so a load that never ends shows up in the caller's checks.
    for (int frame = 0; frame < 60 && engine.Scenes().ActiveScene().name != target; ++frame) engine.Step();
}

TEST(SceneFlowTest, RaceAndBackThroughTheLoaderScene) {
    engine::Engine engine;
    content::Register(engine);
    engine.Scenes().LoadNow("MainMenu");
    engine::Object& kept = engine::CreateObject("KeptManager");
    engine::DontDestroyOnLoad(kept);
    engine::Ref<engine::Object> menuObject = engine::FindObject("MenuController");
    ASSERT_TRUE(menuObject);

    ChangeScene(engine, "Desert");
    EXPECT_EQ(engine.Scenes().ActiveScene().name, "Desert");
    EXPECT_FALSE(menuObject) << "objects of the unloaded menu read as empty";
    EXPECT_EQ(engine::FindObject("KeptManager"), &kept);
    engine::Ref<engine::Object> road = engine::FindObject("Road_desert");
    EXPECT_TRUE(road);

    ChangeScene(engine, "MainMenu");
    EXPECT_EQ(engine.Scenes().ActiveScene().buildIndex, 1);
    EXPECT_FALSE(road);
    EXPECT_EQ(engine::FindObject("KeptManager"), &kept);
    // The operation sits in a global that outlives this test's engine, so it is let go here.
    Global::loadingOperation.reset();
}

}  // namespace
