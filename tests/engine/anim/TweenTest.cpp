/*
 * Checks tweens, which change an object's placement, scale, alpha or a plain value over a set time
 * while the engine steps. Each test starts tweens through static calls, lets a counted number of
 * frames pass, and compares the object or the values given to callbacks with results worked out by
 * hand. Covered are finishing on time, time scale, delay and loops, stopping, and the target being
 * destroyed halfway. The callbacks write to locals of the test, so the frames that may call them
 * all run inside the test body.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

namespace {

// Exact in binary, so sums of frames land on the tweens' ends.
constexpr float kFrame = 0.125f;

class TweenTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Object& object = engine::CreateObject("target");
    // Reads the world position afresh on each call, so it can be compared before and after frames.
    glm::vec3 Position() const { return object.GetTransform().Position(); }
};

TEST_F(TweenTest, MoveReachesItsTargetOnTimeAndCompletesOnce) {
    int completed = 0;
    std::vector<float> progress;
    // Eight frames of 0.125 s fill the one second. Progress is linear, so four frames give x = 4,
    // and OnUpdate is called once a frame with the last one included, which makes eight entries.
    engine::Tween::MoveTo(object, {8, 0, 0}, 1.0f)
        .OnUpdate([&](float p) { progress.push_back(p); })
        .OnComplete([&] { ++completed; });
    engine.Run(4, kFrame);
    EXPECT_FLOAT_EQ(Position().x, 4.0f);
    engine.Run(4, kFrame);
    EXPECT_EQ(Position(), glm::vec3(8, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(progress.size(), 8u);
    EXPECT_FALSE(engine::Tween::IsTweening(object));
    // Frames after the end must not complete the tween a second time.
    engine.Run(2, kFrame);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ScaledTweensHoldAtTimeScaleZeroWhileUnscaledOnesRun) {
    auto& button = engine::CreateObject("button");
    engine::Time::SetScale(0.0f);
    // At scale zero this tween gains no time at all, so once the scale is back at 1 it still needs
    // its full 0.5 s, exactly four frames.
    engine::TweenHandle held = engine::Tween::MoveBy(object, {0, 2, 0}, 0.5f, true);
    // Runs on unscaled time and is done after two of the four frames; the rest must leave the
    // scale at 0.9.
    engine::Tween::ScaleTo(button, glm::vec3(0.9f), 0.25f).SetIgnoreTimeScale();
    engine.Run(4, kFrame);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    EXPECT_TRUE(held.IsActive());
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(0.9f));
    engine::Time::SetScale(1.0f);
    engine.Run(4, kFrame);
    EXPECT_EQ(Position(), glm::vec3(0, 2, 0));
    EXPECT_FALSE(held.IsActive());
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsWithoutTouchingIt) {
    bool called = false;
    engine::TweenHandle handle = engine::Tween::MoveTo(object, {1, 1, 1}, 1.0f)
                                     .OnUpdate([&](float) { called = true; })
                                     .OnComplete([&] { called = true; });
    // Destroyed before the first step, so neither callback may run, not even OnComplete: losing
    // the target ends a tween without completing it.
    engine::Destroy(&object);
    engine.Run(10, kFrame);
    EXPECT_FALSE(called);
    EXPECT_FALSE(handle.IsActive());
    // The runner must drop the tween as well, not just skip it.
    EXPECT_EQ(engine::TweenRunner::Current().Count(), 0);
}

TEST_F(TweenTest, DelayLoopsAndStopping) {
    std::vector<float> values;
    // One pass takes 0.25 s, two frames, so the values move by 0.5 each time. The loop count of 2
    // covers one pass up and one back, which ends at the start value.
    engine::Tween::Value(object, 0.0f, 1.0f, 0.25f, [&](float v) { values.push_back(v); })
        .SetDelay(0.25f)
        .SetLoop(engine::TweenLoop::PingPong, 2);
    engine.Run(6, kFrame);
    // The delay ends in the second frame (the tween starts there), then up over two frames and down over two.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f}));

    engine::Tween::MoveTo(object, {5, 0, 0}, 1.0f);
    engine::Tween::ScaleTo(object, glm::vec3(2.0f), 1.0f);
    engine.Step(kFrame);
    // Stops both the move and the scale after one frame. The object stays where that frame put it,
    // and neither jumps to the target nor returns to the start.
    engine::Tween::StopAll(object);
    const glm::vec3 stoppedAt = Position();
    engine.Run(10, kFrame);
    EXPECT_EQ(Position(), stoppedAt);
    EXPECT_FALSE(engine::Tween::IsTweening(object));
}

TEST_F(TweenTest, PunchShakesTheScaleAndReturnsToIt) {
    float largest = 1.0f;
    // The callback ignores its progress argument and reads the scale itself, as a punch swings
    // away and back. The peak must pass half of the 0.1 asked for, and the end must be exactly 1.
    engine::Tween::PunchScale(object, {0.1f, 0.1f, 0.0f}, 1.0f).OnUpdate([&](float) {
        largest = std::max(largest, object.GetTransform().LocalScale().x);
    });
    engine.Run(64, 1.0f / 64.0f);
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, AlphaFadesEveryGraphicBelowTheObject) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    auto& label = engine::CreateObject("label");
    label.GetTransform().SetParent(&object.GetTransform());
    auto& text = label.AddComponent<engine::TextMesh>();
    text.color = {1, 0, 0, 0.5f};
    auto& mesh = label.AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>();
    shared->SetColor("_Color", {0, 1, 0, 1});
    mesh.SetSharedMaterial(shared);
    // Each graphic fades from its own alpha: halfway through, the sprite has gone from 1 to 0.5
    // and the text from 0.5 to 0.25. Red, green and blue are left alone.
    engine::Tween::AlphaTo(object, 0.0f, 0.25f);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(sprite.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(text.Alpha(), 0.25f);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(sprite.Alpha(), 0.0f);
    EXPECT_EQ(text.color, glm::vec4(1, 0, 0, 0));
    // The fade gives this renderer a material of its own, so the one it was set up with stays
    // opaque.
    EXPECT_EQ(mesh.SharedMaterial()->GetColor("_Color"), glm::vec4(0, 1, 0, 0));
    EXPECT_FLOAT_EQ(shared->GetColor("_Color").a, 1.0f) << "other users of the material keep theirs";
}

}  // namespace
