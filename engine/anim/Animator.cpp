/*
 * Runs a machine of named states, each with an optional clip, whose transitions are chosen by
 * parameters. Advance does a frame's work: it moves the state's clock, picks a transition and
 * poses the object. Every change of state goes through Enter, whether it comes from Play or
 * Advance, and Enter calls behaviours that may themselves change the state, so code after it must
 * read current_ again. States are held by index, with -1 for none, and every parameter value is
 * stored as a float whatever its type.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

// Adding a name again redefines that parameter with the new type and value, so names stay unique.
void Animator::AddParameter(std::string name, ParameterType type, float defaultValue) {
    for (Parameter& p : parameters_) {
        if (p.name == name) {
            p.type = type;
            p.value = defaultValue;
            return;
        }
    }
    parameters_.push_back({std::move(name), type, defaultValue});
}

// States are only ever appended, so a stored index stays valid, but a reference into states_ may
// not survive another call. Names are not checked for duplicates, and lookups by name find the
// first.
void Animator::AddState(std::string name, AnimationClipRef motion, float stateSpeed) {
    State state;
    state.name = std::move(name);
    state.motion = std::move(motion);
    state.speed = stateSpeed;
    states_.push_back(std::move(state));
}

void Animator::SetDefaultState(std::string_view name) {
    const int index = StateIndex(name);
    if (index < 0) {
        Log::Error("Animator on \"" + GetObject().Name() + "\": no state \"" + std::string(name) + "\"");
        return;
    }
    default_ = index;
}

// Neither name is checked here, so a transition may be added before its states; Advance passes
// over it while the target is unknown. Each transition has its own allocation, which keeps the
// returned reference valid when the list grows.
AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
    auto transition = std::make_unique<AnimatorTransition>();
    transition->from = std::move(from);
    transition->to = std::move(to);
    transitions_.push_back(std::move(transition));
    return *transitions_.back();
}

void Animator::AttachBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour) {
    const int index = StateIndex(state);
    if (index < 0) {
        Log::Error("Animator on \"" + GetObject().Name() + "\": no state \"" + std::string(state) +
                   "\" for a behaviour");
        return;
    }
    states_[static_cast<std::size_t>(index)].behaviours.push_back(std::move(behaviour));
}

Animator::Parameter* Animator::Find(std::string_view name, ParameterType type, const char* operation) {
    // The const overload does the search. Casting the result back is allowed because this overload
    // runs only on an animator that is not const.
    return const_cast<Parameter*>(std::as_const(*this).Find(name, type, operation));
}

const Animator::Parameter* Animator::Find(std::string_view name, ParameterType type,
                                          const char* operation) const {
    for (const Parameter& p : parameters_) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        // Names are unique, so a match of the wrong type ends the search and is reported like a
        // missing name.
        break;
    }
    Log::Warning(std::string("Animator on \"") + GetObject().Name() + "\": " + operation + " of \"" +
                 std::string(name) + "\": no parameter of that name and type");
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, ParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, ParameterType::Bool, "GetBool");
    return p && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, ParameterType::Float, "SetFloat")) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, ParameterType::Float, "GetFloat");
    return p ? p->value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
    if (Parameter* p = Find(name, ParameterType::Int, "SetInteger")) p->value = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, ParameterType::Int, "GetInteger");
    return p ? static_cast<int>(p->value) : 0;
}

// The trigger stays set until a transition that names it is taken or ResetTrigger clears it, so it
// can wait over several frames.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, ParameterType::Trigger, "SetTrigger")) p->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, ParameterType::Trigger, "ResetTrigger")) p->value = 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return true;
    return false;
}

int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = StateIndex(state);
    if (index < 0) {
        Log::Warning("Animator on \"" + GetObject().Name() + "\": Play of unknown state \"" +
                     std::string(state) + "\"");
        return;
    }
    Enter(index, normalizedTime);
}

bool Animator::IsInState(std::string_view state) const {
    return current_ >= 0 && states_[static_cast<std::size_t>(current_)].name == state;
}

// The elapsed time belongs to the current state, so the result is meaningful only for that one.
// Normalized time is not wrapped: 3 seconds in a clip of 2 give 1.5. A state without a clip, or
// with an empty one, reports plain seconds instead.
AnimatorStateInfo Animator::Info(int state) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const State& s = states_[static_cast<std::size_t>(state)];
    info.name = s.name;
    info.length = s.motion ? s.motion->Length() : 0.0f;
    info.normalizedTime = info.length > 0.0f ? stateSeconds_ / info.length : stateSeconds_;
    info.speed = s.speed;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return Info(current_);
}

// Exit behaviours run while the old state is still current, and enter behaviours run once the new
// state and its clock are set. Entering the state that is already current runs both and restarts
// it at the given time.
void Animator::Enter(int state, float normalizedTime) {
    if (current_ >= 0) {
        const int leaving = current_;
        const AnimatorStateInfo info = Info(leaving);
        for (const auto& behaviour : states_[static_cast<std::size_t>(leaving)].behaviours) {
            behaviour->OnStateExit(*this, info);
            // The behaviour has moved the machine to another state, so this older request is
            // dropped and does not override it.
            if (current_ != leaving) return;
        }
    }
    current_ = state;
    const State& entered = states_[static_cast<std::size_t>(state)];
    const float length = entered.motion ? entered.motion->Length() : 0.0f;
    // A normalized time of 0.5 in a clip of 2 seconds starts at 1 second; without a clip length
    // the number is used as seconds, matching Info.
    stateSeconds_ = length > 0.0f ? normalizedTime * length : normalizedTime;
    const AnimatorStateInfo info = Info(state);
    // A behaviour may move the machine on (Play, or enter again); the rest of this state's are then skipped.
    for (const auto& behaviour : entered.behaviours) {
        behaviour->OnStateEnter(*this, info);
        if (current_ != state) return;
    }
}

// All conditions must hold together, and a transition without conditions or exit time holds at
// once. The exit time compares with unwrapped time, so a value of 2 waits for two rounds of a
// looping clip.
bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.hasExitTime && Info(current_).normalizedTime < transition.exitTime) return false;
    for (const AnimatorCondition& c : transition.conditions) {
        const Parameter* p = nullptr;
        for (const Parameter& candidate : parameters_)
            if (candidate.name == c.parameter) p = &candidate;
        // A condition on an unknown parameter blocks the transition, and does so without a log
        // entry, unlike the setters and getters.
        if (!p) return false;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p->value != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = p->value == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                holds = p->value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = p->value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The comparison is exact, which suits whole numbers; a float that was computed
                // may miss its threshold by a rounding step.
                holds = p->value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p->value != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Advance(float seconds) {
    if (states_.empty()) return;
    if (current_ < 0) Enter(default_, 0.0f);
    if (current_ < 0) return;
    stateSeconds_ += seconds * speed * states_[static_cast<std::size_t>(current_)].speed;

    const std::string& currentName = states_[static_cast<std::size_t>(current_)].name;
    const AnimatorTransition* taken = nullptr;
    // The first pass looks only at transitions from any state and the second only at those from
    // the current one. Within a pass, the first one added that holds wins.
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const auto& t : transitions_) {
            const bool fromAny = t->from.empty();
            if (pass == 0 ? !fromAny : t->from != currentName) continue;
            // Without this, a bool that stays true would restart the target state on every frame.
            if (fromAny && t->to == currentName) continue;
            if (StateIndex(t->to) >= 0 && Holds(*t)) {
                taken = t.get();
                break;
            }
        }
    }
    if (taken) {
        // Triggers are cleared before Enter, so one that a behaviour sets while the state changes
        // survives for the next frame. Bools and numbers keep their values.
        for (const AnimatorCondition& c : taken->conditions)
            for (Parameter& p : parameters_)
                if (p.name == c.parameter && p.type == ParameterType::Trigger) p.value = 0.0f;
        Enter(StateIndex(taken->to), 0.0f);
    }
    // Behaviours called by Enter may have moved on to another state, so the pose comes from the
    // state the machine ended in.
    if (current_ < 0) return;
    const State& state = states_[static_cast<std::size_t>(current_)];
    if (state.motion) state.motion->Sample(GetObject(), state.motion->WrapTime(stateSeconds_));
}

void Animator::Update() {
    Advance(engine::Time::DeltaTime());
}

}  // namespace engine
