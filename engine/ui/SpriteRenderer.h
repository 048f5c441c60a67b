#pragma once
// A sprite standing in the world, tinted by its colour; sprites are named images the content provides.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class SpriteRenderer : public Graphic {
public:
    // Set in the scene.
    std::string sprite;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
