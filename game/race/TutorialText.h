#pragma once
// A lesson text that blinks every half second and is gone after four seconds.
#include "engine/core/Component.h"

class TutorialText : public engine::Component {
public:
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kLifeSeconds = 4.0f;

    float time = 0.0f;
    float totalTime = 0.0f;

protected:
    void Update() override;
};
