/*
 * Checks that an animator moves between states as its parameters ask, and that both the animator
 * and the simpler clip player pose their object as time passes. The fixture builds one small state
 * machine; its tests set parameters, step the engine in fixed frames, then read back the current
 * state, the object's position and the entries a behaviour logged. A new state is looked for only
 * after a step, since that is where transitions are taken. The clip player's test works the same
 * way up to its end, where it poses the object with no step at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// An eighth of a second is exact in binary, so eight frames add up to exactly 1.0 and a clip's end
// falls on a frame, not just before or after one.
constexpr float kFrame = 0.125f;
using Mode = engine::AnimatorConditionMode;
using Type = engine::Animator::ParameterType;

std::shared_ptr<engine::AnimationClip> Slide(std::string name, engine::WrapMode wrap) {
    auto clip = std::make_shared<engine::AnimationClip>(std::move(name), wrap);
    // x runs from 0 at time 0 to 10 at time 1, so the clip's time can be read off the object: half
    // a second in, x is 5.
    clip->SetCurve("", "position.x", engine::AnimationCurve::Linear(0, 0, 1, 10));
    return clip;
}

// Records entries and, like the car's idle picker, sets an animator integer when its state is entered.
class Picker : public engine::StateMachineBehaviour {
public:
    explicit Picker(std::vector<std::string>& log) : log_(log) {}
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info) override {
        log_.push_back("enter " + info.name);
        // Counted up before it is stored, so the first entry writes 1 and the second writes 2.
        animator.SetInteger("Idle", ++picks);
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& info) override {
        log_.push_back("exit " + info.name);
    }
    int picks = 0;

private:
    // Held by reference: the list has to exist before the behaviour is added and stay alive while
    // states are entered and left.
    std::vector<std::string>& log_;
};

class AnimatorTest : public ::testing::Test {
protected:
    // All members are initialised before this body runs, so log can be handed to Picker here
    // although it is declared last.
    AnimatorTest() {
        animator.AddParameter("isTurning", Type::Bool);
        animator.AddParameter("Turn", Type::Float);
        animator.AddParameter("Idle", Type::Int);
        animator.AddParameter("Wave", Type::Trigger);
        animator.AddState("Idle");
        animator.AddState("Turning", Slide("turn", engine::WrapMode::Loop));
        animator.AddState("Waving");
        // Both conditions must hold to leave Idle, while the way back looks at isTurning alone.
        animator.AddTransition("Idle", "Turning")
            .When(Mode::If, "isTurning")
            .When(Mode::Greater, "Turn", 0.1f);
        animator.AddTransition("Turning", "Idle").When(Mode::IfNot, "isTurning");
        animator.AddTransition("", "Waving").When(Mode::If, "Wave");
        animator.AddTransition("Waving", "Idle").AtExitTime(0.25f);
        animator.AddBehaviour<Picker>("Idle", log);
    }

    // Declared ahead of the objects: CreateObject takes no engine argument, so one has to exist by
    // the time driver is initialised.
    engine::Engine engine;
    engine::Object& driver = engine::CreateObject("driver");
    engine::Animator& animator = driver.AddComponent<engine::Animator>();
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, ParametersDriveTransitionsAndStateEnterBehavioursRun) {
    engine.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.GetInteger("Idle"), 1);

    animator.SetBool("isTurning", true);
    engine.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle")) << "every condition must hold";
    animator.SetFloat("Turn", 0.5f);
    engine.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Turning"));
    // The step that entered Turning leaves its clip at the start; four more frames make 0.5 s, and
    // 0.5 * 10 = 5.
    engine.Run(4, kFrame);
    EXPECT_FLOAT_EQ(driver.GetTransform().LocalPosition().x, 5.0f) << "the state's clip poses the object";

    animator.SetTrigger("Wave");
    engine.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Waving"));
    // The exit time of 0.25 takes two frames in Waving: 0.125 after this one, 0.25 after the next.
    engine.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Waving")) << "the trigger was consumed, and the exit time not reached";
    engine.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.GetInteger("Idle"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Idle"}));
    EXPECT_NE(animator.GetBehaviour<Picker>(), nullptr);
}

TEST_F(AnimatorTest, SpeedZeroHoldsTheClipAndUnknownParametersAreReported) {
    animator.SetBool("isTurning", true);
    animator.SetFloat("Turn", 1.0f);
    engine.Run(3, kFrame);
    // Read from the run instead of worked out, because the check is only that three more frames at
    // speed zero leave it alone.
    const float x = driver.GetTransform().LocalPosition().x;
    animator.speed = 0.0f;
    engine.Run(3, kFrame);
    EXPECT_FLOAT_EQ(driver.GetTransform().LocalPosition().x, x);

    std::vector<std::string> warnings;
    // The sink is global and refers to a local list, so it is taken out again before the list goes
    // away.
    engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { warnings.emplace_back(line); });
    animator.SetBool("missing", true);
    // Turn was added as a Float, so this is the second report, and the stored 1.0 must survive it.
    animator.SetInteger("Turn", 3);
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FLOAT_EQ(animator.GetFloat("Turn"), 1.0f);
}

TEST(AnimationTest, PlaysOnceToTheLastFrameOrLoopsUntilStopped) {
    engine::Engine engine;
    auto& camera = engine::CreateObject("camera");
    auto& animation = camera.AddComponent<engine::Animation>();
    animation.AddClip(Slide("Crash", engine::WrapMode::Once));
    animation.AddClip(Slide("Spin", engine::WrapMode::Loop));
    EXPECT_FALSE(animation.Play("Missing"));

    ASSERT_TRUE(animation.Play("Crash"));
    // Crash lasts one second: four frames reach 0.5 s and x = 5, four more reach the end, where
    // playing stops and the last pose of 10 stays.
    engine.Run(4, kFrame);
    EXPECT_TRUE(animation.IsPlaying("Crash"));
    EXPECT_FLOAT_EQ(camera.GetTransform().LocalPosition().x, 5.0f);
    engine.Run(4, kFrame);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(camera.GetTransform().LocalPosition().x, 10.0f);

    animation.Play("Spin");
    // Ten frames are 1.25 s, which the looping clip wraps to 0.25 s, hence 2.5.
    engine.Run(10, kFrame);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(camera.GetTransform().LocalPosition().x, 2.5f);
    animation.Stop();

    // Posing without playing: the clip's first frame.
    animation.SetClip("Crash");
    animation.SetTime(0.0f);
    // No step follows, so Sample itself must write the pose; until here x still has the 2.5 left
    // by Spin.
    animation.Sample();
    EXPECT_FLOAT_EQ(camera.GetTransform().LocalPosition().x, 0.0f);
}

}  // namespace
