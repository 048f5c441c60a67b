#include "content/race/TrafficCarTemplates.h"

#include "content/race/CarBodies.h"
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

BodyStyle StyleOf(Build build) {
    switch (build) {
        case Build::Van:
            return BodyStyle::Van;
        case Build::Bus:
            return BodyStyle::Bus;
        case Build::Lorry:
            return BodyStyle::Lorry;
        case Build::Car:
            break;
    }
    return BodyStyle::Car;
}

engine::MeshRenderer& AddBodyMesh(engine::Object& root, const std::string& name,
                                  const std::shared_ptr<engine::Mesh>& mesh,
                                  std::shared_ptr<engine::Material> material) {
    auto& renderer = Child(root, name).AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

// The kind's body, from meshes built once per kind; returns the renderers the car darkens after a crash.
std::vector<engine::Ref<engine::MeshRenderer>> BuildBody(engine::Object& root, const Kind& kind,
                                                         const CarBody& body) {
    std::vector<engine::Ref<engine::MeshRenderer>> bodies;
    bodies.emplace_back(&AddBodyMesh(root, "Body", body.paint, LitMaterial(kind.paint)));
    bodies.emplace_back(&AddBodyMesh(root, "Trim", body.trim, LitMaterial(engine::Color(1.0f))));
    AddBodyMesh(root, "Windows", body.glass, LitMaterial({0.12f, 0.16f, 0.22f, 1.0f}));
    AddBodyMesh(root, "Lamps", body.lamps, FlatMaterial(engine::Color(1.0f)));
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
    const CarBody body = BuildCarBody(kind.shape, StyleOf(kind.build));
    return engine::MakePrefab(kind.name, [kind, body](engine::Object& root) {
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
        car.carBodys = BuildBody(root, kind, body);

        const auto tyre = LitMaterial({0.06f, 0.06f, 0.06f, 1.0f});
        for (const bool front : {true, false})
            for (const bool leftSide : {true, false})
                AddWheel(root, std::string("Wheel") + (front ? "F" : "R") + (leftSide ? "L" : "R"),
                         WheelPosition(s, front, leftSide), s.wheelRadius, tyre, leftSide);

        const float lampY = body.lampHeight;
        // The lamps' glow over the body's own lamps: the pair at the tail when braking, at the nose at night.
        car.stopLight = &Lamp(root, "StopLight", {body.lampSpread * 2.0f + s.width * 0.24f, 0.2f, 0.08f},
                              {0, lampY, -s.length / 2 - 0.06f}, {1.0f, 0.05f, 0.05f, 0.9f});
        car.frontLight = &Lamp(root, "FrontLight", {body.lampSpread * 2.0f + s.width * 0.22f, 0.2f, 0.08f},
                               {0, lampY, s.length / 2 + 0.06f}, {1.0f, 0.97f, 0.8f, 0.9f});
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
