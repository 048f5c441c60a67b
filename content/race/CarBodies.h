#pragma once
// The low-poly bodies of the race's cars, built in code: a lower body with a sloping bonnet, a cabin with
// raked windscreen and rear window, a roof, bumpers, grille, number plates, head and tail lamps and mirrors.
// Each body comes as four meshes so that the game can repaint it: the paint (coloured by its material, with
// texture coordinates along the flanks for a decal), the glass, the trim (colours in its vertices, lit) and
// the lamps (colours in their vertices, unlit). Frame of the car: x to its right, y up, z ahead.
#include <memory>

#include <glm/glm.hpp>

#include "content/race/CarParts.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace content {

enum class BodyStyle { Car, Van, Bus, Lorry };

struct CarBody {
    std::shared_ptr<engine::Mesh> paint;
    std::shared_ptr<engine::Mesh> glass;
    std::shared_ptr<engine::Mesh> trim;
    std::shared_ptr<engine::Mesh> lamps;
    // Where the lamps sit: height of the head and tail lamps, and the half distance between a pair.
    float lampHeight = 0.0f;
    float lampSpread = 0.0f;
};

CarBody BuildCarBody(const CarShape& shape, BodyStyle style);

// A wheel's hub (shared by the wheels of one size), seen from outside: a light rim with spokes, so that a
// turning wheel shows it turns.
std::shared_ptr<engine::Mesh> WheelHub(float radius);

}  // namespace content
