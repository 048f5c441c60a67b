/*
 * Runs a small scene frame by frame and checks when the world is moved back toward zero and what
 * moves with it. A car, a tree with a child leaf, a swinging object and an interface object are
 * placed far out, and the next frame decides whether a shift happens. The car at 3000 causes none;
 * at 5000 the scene moves by 4096, and positions kept as plain numbers must move by the same
 * amount as the transforms.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/race/FloatingOrigin.h"
#include "game/race/GameController.h"
#include "game/race/MoveObject.h"
#include "game/race/PlayerCarControl.h"
#include "platform/prefs/Prefs.h"

namespace {

// Past the threshold the race scene moves back by whole steps: the car, the road and the race's own
// numbers together, so that the car's distance from the start is what it was; the interface stays.
TEST(FloatingOriginTest, MovesTheRaceBackTogetherAndLeavesTheInterface) {
    platform::Prefs::Install(nullptr);
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    engine::Engine engine;
    auto& race = engine::CreateObject("GameController").AddComponent<GameController>();
    auto& origin = race.GetObject().AddComponent<FloatingOrigin>();
    engine.Step();
    race.gameReady = false;
    race.starting = false;

    engine.BeginBatch();
    engine::Object& body = engine::CreateObject("Player");
    body.AddComponent<engine::BoxCollider>();
    auto& car = body.AddComponent<PlayerCarControl>();
    car.isMoving = false;
    engine.EndBatch();
    race.playerObj = &car;
    engine::Object& tree = engine::CreateObject("Tree");
    engine::Object& leaf = engine::CreateObject("Leaf");
    leaf.GetTransform().SetParent(&tree.GetTransform(), false);
    // The leaf's place is relative to the tree, so it must move through its parent alone: 5100 + 2
    // - 4096 = 1006. Shifting it as well would take off 4096 twice.
    leaf.GetTransform().SetLocalPosition({2.0f, 1.0f, 0.0f});
    auto& swing = engine::CreateObject("Swing").AddComponent<MoveObject>();
    engine::Object& hud = engine::CreateObject("Hud");
    hud.SetLayer(engine::Layers::UI);
    engine.Step();

    const auto place = [](engine::Object& o, float x) { o.GetTransform().SetPosition({x, 0.0f, 3.0f}); };
    place(body, 3000.0f);
    place(tree, 3100.0f);
    place(hud, 50.0f);
    // These two are bare world x values outside any transform, so they would go stale unless the
    // shift changed them too.
    race.startPlayerCarPosition = 10.0f;
    swing.startPosition = {2990.0f, 0.0f, 0.0f};
    engine.Step();
    EXPECT_EQ(origin.Shifted(), 0.0);

    // One step is taken off: 5000 - 4096 = 904.
    place(body, 5000.0f);
    place(tree, 5100.0f);
    engine.Step();
    EXPECT_EQ(origin.Shifted(), 4096.0);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().x, 5000.0f - 4096.0f);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().z, 3.0f);
    EXPECT_FLOAT_EQ(tree.GetTransform().Position().x - body.GetTransform().Position().x, 100.0f);
    EXPECT_FLOAT_EQ(leaf.GetTransform().Position().x, 5102.0f - 4096.0f);
    EXPECT_FLOAT_EQ(race.startPlayerCarPosition, 10.0f - 4096.0f);
    EXPECT_FLOAT_EQ(swing.startPosition.x, 2990.0f - 4096.0f);
    EXPECT_FLOAT_EQ(hud.GetTransform().Position().x, 50.0f);
    engine::Log::SetSink({});
}

}  // namespace
