#include "content/menus/GarageCars.h"

#include <string>

#include "content/race/CarBodies.h"
#include "content/race/CarParts.h"
#include "content/race/PlayerCarTemplates.h"
#include "content/race/RaceLook.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/data/CarCatalogue.h"
#include "game/menus/garage/GarageCar.h"

namespace content {

namespace {

// The race car's body, in the car's first paint: the paint mesh carries the texture coordinates its decal
// is drawn with, so the showroom shows paint and decal as the race will.
engine::PrefabRef MakeGarageCar(const CarsData::CarData& car, std::size_t index) {
    const engine::Color paint = car.paintColors.empty() ? engine::Color(0.8f, 0.8f, 0.8f, 1.0f)
                                                        : engine::Color(car.paintColors.front());
    const CarShape shape = PlayerCarShape(index);
    // Built once per car: every visit to the garage shares the meshes.
    const CarBody meshes = BuildCarBody(shape, BodyStyle::Car);
    return engine::MakePrefab("Garage/" + car.name, [paint, shape, meshes](engine::Object& root) {
        auto& model = root.AddComponent<GarageCar>();
        const auto part = [&root](const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                                  std::shared_ptr<engine::Material> material) -> engine::MeshRenderer& {
            auto& renderer = Child(root, name).AddComponent<engine::MeshRenderer>();
            renderer.SetMesh(mesh);
            renderer.SetSharedMaterial(std::move(material));
            return renderer;
        };
        model.renderer = &part("Paint", meshes.paint, LitMaterial(paint));
        part("Glass", meshes.glass, LitMaterial({0.12f, 0.16f, 0.22f, 1.0f}));
        part("Trim", meshes.trim, LitMaterial(engine::Color(1.0f)));
        part("Lamps", meshes.lamps, FlatMaterial(engine::Color(1.0f)));
        const auto tyre = LitMaterial({0.06f, 0.06f, 0.06f, 1.0f});
        const char* names[] = {"Wheel_L", "Wheel_R", "Wheel_BL", "Wheel_BR"};
        for (std::size_t i = 0; i < 4; ++i) {
            const bool front = i < 2;
            const bool left = i % 2 == 0;
            model.tears[i] =
                &AddWheel(root, names[i], WheelPosition(shape, front, left), shape.wheelRadius, tyre, left);
        }
    });
}

}  // namespace

void RegisterGarageCars() {
    const auto catalogue = CarCatalogue::Cars();
    // The last definition is the daily race's police car, which the garage never shows.
    for (std::size_t i = 0; i + 1 < catalogue.size(); ++i)
        engine::Resources::RegisterTemplate("Garage/" + catalogue[i]->name, MakeGarageCar(*catalogue[i], i));
}

}  // namespace content
