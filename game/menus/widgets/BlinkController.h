#pragma once
// Blinks a group of objects: every totalTime seconds each of them flips between shown and hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BlinkController : public engine::Component {
public:
    // Set in the scene.
    float totalTime = 0.0f;  // seconds
    std::vector<engine::Ref<engine::Object>> gameObjects;

    float time = 0.0f;

protected:
    void Update() override;
};
