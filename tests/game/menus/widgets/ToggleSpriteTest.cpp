/*
 * Asks for a sprite while the toggle has no renderer yet, then supplies one and checks that the
 * request was kept.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/menus/widgets/ToggleSprite.h"

namespace {

TEST(ToggleSpriteTest, SetActiveBeforeTheRendererIsKnownTakesEffectOnceItIs) {
    engine::Engine engine;
    engine::Object& object = engine::CreateObject("Sound");
    ToggleSprite& toggle = object.AddComponent<ToggleSprite>();
    toggle._ActiveSprite = "on";
    toggle._InactiveSprite = "off";
    engine.Step();

    toggle.SetActive(true);
    engine.Run(2);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer.sprite, "");
    toggle.SetRenderer();
    engine.Step();
    EXPECT_EQ(renderer.sprite, "on");
    // SetActive picks the sprite without touching _IsActive, so the Toggle below flips false to
    // true and the sprite stays "on".
    EXPECT_FALSE(toggle._IsActive) << "the state itself stays";

    toggle.Toggle();
    EXPECT_EQ(renderer.sprite, "on");
    EXPECT_TRUE(toggle._IsActive);
}

}  // namespace
