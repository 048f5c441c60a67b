#pragma once
// The authored car catalogue as the start scene sets it on its CarsData: the cars in garage order (the daily
// race's police car last), their paint colours, the decals and the decal colours. A car's `name` is the key
// of its saved state and names its templates "Player/<name>" and "Garage/<name>".
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "game/data/CarsData.h"

namespace CarCatalogue {

std::vector<std::shared_ptr<CarsData::CarData>> Cars();
std::vector<Decal> Decals();
std::vector<glm::vec4> DecalColors();

// Sets the three lists on the scene's catalogue.
void Author(CarsData& catalogue);

}  // namespace CarCatalogue
