#include "game/menus/tutorial/HintHand.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void HintHand::Awake() {
    if (engine::Object* h = hand.Get()) handRestX_ = h->GetTransform().LocalPosition().x;
}

void HintHand::OnEnable() {
    time_ = 0.0f;
    Pose(0.0f);
}

void HintHand::Update() {
    // Unscaled: the hint keeps moving while a popup has paused the game's time.
    time_ += engine::Time::UnscaledDeltaTime();
    if (periodSeconds > 0.0f) time_ = std::fmod(time_, periodSeconds);
    Pose(periodSeconds > 0.0f ? time_ / periodSeconds : 0.0f);
}

// phase 0..1: the hand starts drawn back and touches the target half way.
void HintHand::Pose(float phase) {
    const float reach = 0.5f - 0.5f * std::cos(phase * 2.0f * glm::pi<float>());
    if (engine::Object* h = hand.Get()) {
        glm::vec3 at = h->GetTransform().LocalPosition();
        at.x = handRestX_ - amplitude + amplitude * reach;
        h->GetTransform().SetLocalPosition(at);
    }
    if (engine::Object* f = frame.Get())
        f->GetTransform().SetLocalScale(
            glm::vec3(1.0f + framePulse * reach, 1.0f + framePulse * reach, 1.0f));
}
