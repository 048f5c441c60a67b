#pragma once
// A state machine of clips driven by named parameters (bool, float, int, trigger), as an editor's animator
// controller is. The template that makes the object builds the machine (parameters, states, transitions,
// behaviours); game code sets parameters. Every frame, on scaled time times `speed`, the machine enters its
// default state when it has none, advances the current state's time, takes the first transition whose
// conditions hold (transitions from any state first; they never lead back into the current state), consumes
// the triggers that transition used, and poses the object with the state's clip. One transition per frame.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    // Empty for a transition from any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state's normalized time reaches it.
    bool hasExitTime = false;
    float exitTime = 1.0f;

    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& AtExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

class Animator : public Component {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };

    // Playback speed: 0 holds the clips (transitions still follow the parameters).
    float speed = 1.0f;

    // Building. The first state added is the default one.
    void AddParameter(std::string name, ParameterType type, float defaultValue = 0.0f);
    void AddState(std::string name, AnimationClipRef motion = nullptr, float stateSpeed = 1.0f);
    void SetDefaultState(std::string_view name);
    // `from` empty: from any state. The reference stays valid while the animator lives.
    AnimatorTransition& AddTransition(std::string from, std::string to);
    template <class T, class... Args>
    T& AddBehaviour(std::string_view state, Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *behaviour;
        AttachBehaviour(state, std::move(behaviour));
        return ref;
    }
    template <class T>
    T* GetBehaviour() const {
        for (const State& s : states_)
            for (const auto& b : s.behaviours)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // Parameters. An unknown name or a name of another type is reported in the log and changes nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Enters the state now (its behaviours are told), at a normalized time.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    bool IsInState(std::string_view state) const;

    // One frame of the machine over `seconds` of animation time (before `speed`); the per-frame step calls
    // it.
    void Advance(float seconds);

protected:
    void Update() override;

private:
    struct Parameter {
        std::string name;
        ParameterType type;
        float value;
    };
    struct State {
        std::string name;
        AnimationClipRef motion;
        float speed = 1.0f;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };

    void AttachBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);
    Parameter* Find(std::string_view name, ParameterType type, const char* operation);
    const Parameter* Find(std::string_view name, ParameterType type, const char* operation) const;
    int StateIndex(std::string_view name) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(int state, float normalizedTime);
    AnimatorStateInfo Info(int state) const;

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<std::unique_ptr<AnimatorTransition>> transitions_;
    int default_ = 0;
    int current_ = -1;
    float stateSeconds_ = 0.0f;
};

}  // namespace engine
