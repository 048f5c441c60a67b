#pragma once
// Colours are linear RGBA floats in 0..1.
#include <glm/glm.hpp>

namespace engine {

using Color = glm::vec4;

}  // namespace engine
