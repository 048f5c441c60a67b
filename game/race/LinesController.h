#pragma once
// Spreads the lane lines across the road by the location's line width: line i sits at z = width x (i - 2),
// so the first line is the road's right edge and the fifth its left.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LinesController : public engine::Component {
public:
    // Set in the scene, from the smallest z up.
    std::vector<engine::Ref<engine::Object>> _Lines;
    float _LineWidth = 3.78f;
    // The local position of the last line placed.
    glm::vec3 _Position{0.0f};

protected:
    void Start() override;
};
