#pragma once
// Code placed on a state of an animator: told when the animator enters and leaves that state. Each animator
// owns its own behaviour objects (they may keep state per animator).
#include <string>
#include <string_view>

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    // Play time in lengths of the state's clip (2.5: half-way through the third loop); plain seconds for a
    // state without a clip.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/) {}
};

}  // namespace engine
