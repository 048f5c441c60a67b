#include "content/race/TrafficCarTemplates.h"

#include "content/race/CarParts.h"
#include "content/race/RaceLook.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/race/TrafficCar.h"

namespace content {

namespace {

enum class Build { Car, Van, Bus, Lorry };

struct Kind {
    const char* name;
    CarShape shape;
    Build build;
    engine::Color paint;
    float maxSpeedKmh;
    float accelerationKmhPerSecond;
    float breakPowerKmhPerSecond;
};

const Kind kKinds[] = {
    {"sedan", {6.0f, 2.4f, 1.9f, 0.45f}, Build::Car, {0.7f, 0.72f, 0.75f, 1.0f}, 80.0f, 12.0f, 60.0f},
    {"hatchback", {5.0f, 2.3f, 1.9f, 0.42f}, Build::Car, {0.85f, 0.3f, 0.2f, 1.0f}, 75.0f, 12.0f, 60.0f},
    {"suv", {6.3f, 2.5f, 2.4f, 0.55f}, Build::Car, {0.2f, 0.3f, 0.22f, 1.0f}, 85.0f, 11.0f, 55.0f},
    {"van", {6.8f, 2.5f, 2.9f, 0.5f}, Build::Van, {0.95f, 0.95f, 0.93f, 1.0f}, 70.0f, 9.0f, 45.0f},
    {"sports", {6.0f, 2.4f, 1.6f, 0.47f}, Build::Car, {0.95f, 0.75f, 0.1f, 1.0f}, 110.0f, 16.0f, 70.0f},
    {"bus", {15.0f, 3.2f, 4.2f, 0.65f}, Build::Bus, {0.15f, 0.4f, 0.75f, 1.0f}, 60.0f, 6.0f, 35.0f},
    {"lorry", {13.0f, 3.2f, 4.6f, 0.65f}, Build::Lorry, {0.55f, 0.1f, 0.1f, 1.0f}, 55.0f, 5.0f, 30.0f},
};

// The kind's body; returns its painted renderers.
std::vector<engine::Ref<engine::MeshRenderer>> BuildBody(engine::Object& root, const Kind& kind) {
    const CarShape& s = kind.shape;
    const auto paint = LitMaterial(kind.paint);
    const auto glass = LitMaterial({0.12f, 0.16f, 0.22f, 1.0f});
    const float clearance = s.wheelRadius * 0.6f;
    std::vector<engine::Ref<engine::MeshRenderer>> bodies;
    switch (kind.build) {
        case Build::Car: {
            const float lower = s.height * 0.45f;
            const float cabin = s.height - clearance - lower;
            bodies.emplace_back(
                &AddBox(root, "Body", {s.width, lower, s.length}, {0, clearance + lower / 2, 0}, paint));
            bodies.emplace_back(&AddBox(root, "Cabin", {s.width * 0.86f, cabin, s.length * 0.48f},
                                        {0, clearance + lower + cabin / 2, -s.length * 0.05f}, glass));
            break;
        }
        case Build::Van:
        case Build::Bus: {
            const float height = s.height - clearance;
            bodies.emplace_back(
                &AddBox(root, "Body", {s.width, height, s.length}, {0, clearance + height / 2, 0}, paint));
            AddBox(root, "Windows", {s.width + 0.02f, height * 0.3f, s.length * 0.9f},
                   {0, clearance + height * 0.7f, 0}, glass);
            break;
        }
        case Build::Lorry: {
            const float height = s.height - clearance;
            const float cab = s.length * 0.22f;
            bodies.emplace_back(&AddBox(root, "Cab", {s.width, height * 0.7f, cab},
                                        {0, clearance + height * 0.35f, s.length / 2 - cab / 2}, paint));
            AddBox(root, "Cargo", {s.width, height, s.length - cab - 0.3f},
                   {0, clearance + height / 2, -cab / 2 - 0.15f}, LitMaterial({0.85f, 0.85f, 0.82f, 1.0f}));
            break;
        }
    }
    return bodies;
}

engine::Object& Lamp(engine::Object& root, const std::string& name, const glm::vec3& size,
                     const glm::vec3& at, const engine::Color& color) {
    engine::Object& lamp = Child(root, name, at);
    AddBox(lamp, "Glow", size, {}, BlendedMaterial(color));
    lamp.SetActive(false);
    return lamp;
}

engine::Object& Shadow(engine::Object& root, const std::string& name, const CarShape& s, float offset) {
    engine::Object& shadow = Child(root, name, {0.0f, 0.02f, offset});
    engine::MeshRenderer& quad =
        AddQuad(shadow, "Quad", {s.width * 1.1f, s.length * 1.1f}, {}, BlendedMaterial({0, 0, 0, 0.35f}));
    quad.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    return shadow;
}

engine::PrefabRef MakeTrafficCar(const Kind& kind) {
    return engine::MakePrefab(kind.name, [kind](engine::Object& root) {
        const CarShape& s = kind.shape;
        root.SetTag(kTrafficTag);
        root.SetLayer(engine::Layers::Cars);
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetSize({s.width, s.height, s.length});
        collider.SetCenter({0.0f, s.height * 0.5f, 0.0f});

        auto& car = root.AddComponent<TrafficCar>();
        car.maxSpeed = kind.maxSpeedKmh;
        car.acceleration = kind.accelerationKmhPerSecond;
        car.breakPower = kind.breakPowerKmhPerSecond;
        car.nightReflect = 0.6f;
        car.carBodys = BuildBody(root, kind);

        const auto tyre = LitMaterial({0.06f, 0.06f, 0.06f, 1.0f});
        for (const bool front : {true, false})
            for (const bool leftSide : {true, false})
                AddWheel(root, std::string("Wheel") + (front ? "F" : "R") + (leftSide ? "L" : "R"),
                         WheelPosition(s, front, leftSide), s.wheelRadius, tyre);

        const float lampY = s.wheelRadius * 0.6f + 0.4f;
        car.stopLight = &Lamp(root, "StopLight", {s.width * 0.85f, 0.18f, 0.08f},
                              {0, lampY, -s.length / 2 - 0.05f}, {1.0f, 0.05f, 0.05f, 0.9f});
        car.frontLight = &Lamp(root, "FrontLight", {s.width * 0.8f, 0.2f, 0.08f},
                               {0, lampY, s.length / 2 + 0.05f}, {1.0f, 0.97f, 0.8f, 0.9f});
        const engine::Color amber{1.0f, 0.6f, 0.05f, 0.95f};
        for (const bool front : {true, false}) {
            const float z = (s.length / 2 + 0.06f) * (front ? 1.0f : -1.0f);
            const char* end = front ? "Front" : "Rear";
            car.directionLightLeft.emplace_back(&Lamp(root, std::string("IndicatorLeft") + end,
                                                      {0.25f, 0.15f, 0.08f}, {-s.width / 2 + 0.15f, lampY, z},
                                                      amber));
            car.directionLightRight.emplace_back(&Lamp(root, std::string("IndicatorRight") + end,
                                                       {0.25f, 0.15f, 0.08f}, {s.width / 2 - 0.15f, lampY, z},
                                                       amber));
        }
        car.shadowFront = &Shadow(root, "ShadowFront", s, 0.3f);
        car.shadowBack = &Shadow(root, "ShadowBack", s, -0.3f);
    });
}

}  // namespace

std::string TrafficCarPath(const std::string& kind) {
    return "Traffic/" + kind;
}

const std::vector<engine::PrefabRef>& TrafficCarTemplates() {
    static const std::vector<engine::PrefabRef> templates = [] {
        std::vector<engine::PrefabRef> made;
        for (const Kind& kind : kKinds)
            made.push_back(MakeTrafficCar(kind));
        return made;
    }();
    return templates;
}

void RegisterTrafficCars() {
    const std::vector<engine::PrefabRef>& templates = TrafficCarTemplates();
    for (std::size_t id = 0; id < templates.size(); ++id)
        engine::Resources::RegisterTemplate(TrafficCarPath(kTrafficKinds[id]), templates[id]);
}

}  // namespace content
