#pragma once
// A tutorial hint: a hand that points at what to tap next and a frame round it. The hand moves gently to
// and fro along the way it points and the frame breathes, so the eye finds the hint without its hiding
// the button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HintHand : public engine::Component {
public:
    // Set in the scene: the hand (pointing along its local +x) and the frame round the target.
    engine::Ref<engine::Object> hand, frame;
    float amplitude = 12.0f;     // design pixels the hand travels
    float periodSeconds = 1.2f;  // one stroke to and fro
    float framePulse = 0.05f;    // the frame grows by this part of its size at the top of a stroke

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Pose(float phase);
    float time_ = 0.0f;
    float handRestX_ = 0.0f;
};
