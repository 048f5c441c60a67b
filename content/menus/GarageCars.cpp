#include "content/menus/GarageCars.h"

#include <string>

#include "content/race/CarParts.h"
#include "content/race/RaceLook.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/data/CarCatalogue.h"
#include "game/menus/garage/GarageCar.h"

namespace content {

namespace {

engine::PrefabRef MakeGarageCar(const CarsData::CarData& car) {
    const engine::Color paint = car.paintColors.empty() ? engine::Color(0.8f, 0.8f, 0.8f, 1.0f)
                                                        : engine::Color(car.paintColors.front());
    return engine::MakePrefab("Garage/" + car.name, [paint](engine::Object& root) {
        const CarShape shape;
        const float w = shape.width;
        const float h = shape.height;
        const float l = shape.length;
        auto& model = root.AddComponent<GarageCar>();
        const float clearance = shape.wheelRadius * 0.6f;
        const float lower = h * 0.45f;
        model.renderer = &AddBox(root, "Chassis", {w, lower, l}, {0.0f, clearance + lower * 0.5f, 0.0f},
                                 LitMaterial(paint));
        const float cabin = h - clearance - lower;
        AddBox(root, "Cabin", {w * 0.84f, cabin, l * 0.46f},
               {0.0f, clearance + lower + cabin * 0.5f, -l * 0.06f},
               LitMaterial({0.12f, 0.16f, 0.22f, 1.0f}));
        const float lampY = clearance + lower * 0.7f;
        AddBox(root, "Headlights", {w * 0.8f, 0.16f, 0.06f}, {0.0f, lampY, l * 0.5f},
               FlatMaterial({1.0f, 0.97f, 0.85f, 1.0f}));
        AddBox(root, "TailLights", {w * 0.8f, 0.14f, 0.06f}, {0.0f, lampY, -l * 0.5f},
               FlatMaterial({0.8f, 0.05f, 0.05f, 1.0f}));
        const auto tyre = LitMaterial({0.06f, 0.06f, 0.06f, 1.0f});
        const char* names[] = {"Wheel_L", "Wheel_R", "Wheel_BL", "Wheel_BR"};
        for (std::size_t i = 0; i < 4; ++i) {
            const bool front = i < 2;
            const bool left = i % 2 == 0;
            model.tears[i] =
                &AddWheel(root, names[i], WheelPosition(shape, front, left), shape.wheelRadius, tyre);
        }
    });
}

}  // namespace

void RegisterGarageCars() {
    const auto catalogue = CarCatalogue::Cars();
    // The last definition is the daily race's police car, which the garage never shows.
    for (std::size_t i = 0; i + 1 < catalogue.size(); ++i)
        engine::Resources::RegisterTemplate("Garage/" + catalogue[i]->name, MakeGarageCar(*catalogue[i]));
}

}  // namespace content
