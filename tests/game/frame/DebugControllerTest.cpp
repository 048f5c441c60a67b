#include "game/frame/DebugController.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

// The tuning aid must never reach a player's game: it is gone before its first frame.
TEST(DebugController, RemovesItselfWhenCreated) {
    engine::Engine engine;
    engine::Object& object = engine.CreateObject("Debug");
    object.AddComponent<DebugController>();
    engine.Step();
    EXPECT_EQ(engine::FindObject("Debug"), nullptr);
}

}  // namespace
