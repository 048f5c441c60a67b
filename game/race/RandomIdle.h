#pragma once
// Placed on the driver's idle state: picks the next idle animation by the weights of the animations table,
// drawing again when the pick repeats the last idle and that idle may not repeat.
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

class RandomIdle : public engine::StateMachineBehaviour {
public:
    // Draws after the first that may repeat a forbidden idle; past them the repeat is taken, so a table
    // whose only idle may not repeat still ends the draw.
    static constexpr int kMaxRedraws = 16;

    int rand = 1;
    int lastAnim = 0;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo) override;

private:
    static int Draw();
};
