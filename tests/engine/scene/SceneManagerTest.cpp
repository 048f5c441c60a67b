/*
 * Checks scene loading by name and by index, at once or over several steps, and what happens to
 * objects when the scene changes. The fixture registers three scenes whose callbacks create one
 * object each, so finding an object by name or type tells which scenes were built and unloaded.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

class Marker : public engine::Component {};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register("start", 0, [] { engine::CreateObject("startObject"); });
        engine.Scenes().Register("MainMenu", 1, [] { engine::CreateObject("menu").AddComponent<Marker>(); });
        engine.Scenes().Register("race", 2, [] { engine::CreateObject("road"); });
        // A fatal failure in SetUp makes gtest skip the test body, so tests can rely on the start
        // scene being active.
        ASSERT_TRUE(engine.Scenes().LoadNow(0));
    }
    engine::Engine engine;
};

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = engine.Scenes().LoadAsync("MainMenu");
    ASSERT_TRUE(op);
    // Must come before the first step, or the load could finish before the hold takes effect.
    op->SetAllowSceneActivation(false);
    engine.Run(10);
    EXPECT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine.Scenes().ActiveScene().name, "start");
    op->SetAllowSceneActivation(true);
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(engine.Scenes().ActiveScene().buildIndex, 1);
    EXPECT_EQ(engine::FindObject("startObject"), nullptr);
    EXPECT_NE(engine::FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveAndRefsToUnloadedObjectsReadEmpty) {
    auto& kept = engine::CreateObject("kept");
    engine::DontDestroyOnLoad(kept);
    auto& child = engine::CreateObject("keptChild");
    // The child is never marked itself; it survives through its parent.
    child.GetTransform().SetParent(&kept.GetTransform());
    // A Ref can be tested after its object is gone, where a plain pointer would dangle.
    engine::Ref<engine::Object> start = engine::FindObject("startObject");
    ASSERT_TRUE(start);
    engine.Scenes().Load("race");
    engine.Step();
    EXPECT_EQ(engine.Scenes().ActiveScene().name, "race");
    EXPECT_FALSE(start);
    EXPECT_EQ(engine::FindObject("kept"), &kept);
    EXPECT_EQ(engine::FindObject("keptChild"), &child);
    // A second load shows that being kept lasts beyond one scene change.
    engine.Scenes().Load("MainMenu");
    engine.Step();
    EXPECT_EQ(engine::FindObject("road"), nullptr);
    EXPECT_EQ(engine::FindObject("kept"), &kept);
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorNotACrash) {
    EXPECT_EQ(engine.Scenes().LoadAsync("Nowhere"), nullptr);
    EXPECT_FALSE(engine.Scenes().LoadNow(7));
}

}  // namespace
