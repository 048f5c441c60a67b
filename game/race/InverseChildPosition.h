#pragma once
// Keeps a child still in the world while its parent moves: every frame the child takes back the parent's
// movement since the frame before.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InverseChildPosition : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Object> targetChild;
    glm::vec3 lastPos{0.0f};

protected:
    void Start() override;
    void Update() override;
};
