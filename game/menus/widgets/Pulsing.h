#pragma once
// Pulses the object's scale between its own size and sizeMultiplier times it, growing and shrinking
// linearly over timeToResize seconds each way; back to its own size when disabled.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class Pulsing : public engine::Component {
public:
    // Set in the scene.
    float sizeMultiplier = 1.2f;
    float timeToResize = 0.5f;  // seconds
    bool growUp = true;

    float time = 0.0f;
    // Taken when created.
    glm::vec3 minSize{1.0f};
    glm::vec3 maxSize{1.0f};

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
};
