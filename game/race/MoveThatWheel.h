#pragma once
// Spins a wheel about its local z axis at `speed` degrees per second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MoveThatWheel : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Object> wheelObject;
    float speed = 200.0f;

protected:
    void Update() override;
};
