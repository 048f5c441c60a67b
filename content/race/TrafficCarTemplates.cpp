/*
 * Turns the table of car kinds into the prefabs of the road's traffic. MakeTrafficCar builds a
 * kind's body meshes and materials once; the prefab's build function holds on to them, puts a car
 * together from these shared pieces and wires its lights, shadows and body renderers into its
 * TrafficCar. The list is made on the first call of TrafficCarTemplates and kept from then on. A
 * car's id is its place in that list, so kKinds and kTrafficKinds must stay in the same order.
 */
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

// Speed is in km/h and the two rates in km/h per second; they go into TrafficCar as they are, with
// no conversion.
struct Kind {
    const char* name;
    CarShape shape;
    Build build;
    engine::Color paint;
    float maxSpeedKmh;
    float accelerationKmhPerSecond;
    float breakPowerKmhPerSecond;
};

// A row's place is its car id, and RegisterTrafficCars takes the name for that id from
// kTrafficKinds: a row added or moved here needs the same change there, or a car is registered
// under another's name or the index runs past that array.
const Kind kKinds[] = {
    {"sedan", {6.0f, 2.4f, 1.9f, 0.45f}, Build::Car, {0.7f, 0.72f, 0.75f, 1.0f}, 80.0f, 12.0f, 60.0f},
    {"hatchback", {5.0f, 2.3f, 1.9f, 0.42f}, Build::Car, {0.85f, 0.3f, 0.2f, 1.0f}, 75.0f, 12.0f, 60.0f},
    {"suv", {6.3f, 2.5f, 2.4f, 0.55f}, Build::Car, {0.2f, 0.3f, 0.22f, 1.0f}, 85.0f, 11.0f, 55.0f},
    {"van", {6.8f, 2.5f, 2.9f, 0.5f}, Build::Van, {0.95f, 0.95f, 0.93f, 1.0f}, 70.0f, 9.0f, 45.0f},
    {"sports", {6.0f, 2.4f, 1.6f, 0.47f}, Build::Car, {0.95f, 0.75f, 0.1f, 1.0f}, 110.0f, 16.0f, 70.0f},
    {"bus", {15.0f, 3.2f, 4.2f, 0.65f}, Build::Bus, {0.15f, 0.4f, 0.75f, 1.0f}, 60.0f, 6.0f, 35.0f},
    {"lorry", {13.0f, 3.2f, 4.6f, 0.65f}, Build::Lorry, {0.55f, 0.1f, 0.1f, 1.0f}, 55.0f, 5.0f, 30.0f},
};

// Car leaves the switch for the last return, which also gives a plain car body to a value without
// a case.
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

// Each part gets a child object of its own, so it can have its own material while the mesh is
// shared between cars.
engine::MeshRenderer& AddBodyMesh(engine::Object& root, const std::string& name,
                                  const std::shared_ptr<engine::Mesh>& mesh,
                                  std::shared_ptr<engine::Material> material) {
    auto& renderer = Child(root, name).AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

// What every car of a kind is made of, built once with its template: a car spawned on the road makes no
// mesh or material of its own (one it changes, darkened after a crash, is copied for it alone).
struct KindLook {
    // One glow box spans both lamps of an end: twice their distance from the middle plus a share
    // of the width, which for a 2.4 wide sedan adds 0.576 at the tail and 0.528 at the nose. The
    // shadow is a tenth larger than the car, 2.64 by 6.6 for that sedan, so its rim shows around
    // the body.
    KindLook(const Kind& kind, const CarBody& body)
        : paint(LitMaterial(kind.paint)),
          trim(LitMaterial(engine::Color(1.0f))),
          glass(LitMaterial({0.12f, 0.16f, 0.22f, 1.0f})),
          lamps(FlatMaterial(engine::Color(1.0f))),
          tyre(LitMaterial({0.06f, 0.06f, 0.06f, 1.0f})),
          stopGlow(engine::Mesh::Box({body.lampSpread * 2.0f + kind.shape.width * 0.24f, 0.2f, 0.08f})),
          frontGlow(engine::Mesh::Box({body.lampSpread * 2.0f + kind.shape.width * 0.22f, 0.2f, 0.08f})),
          indicatorGlow(engine::Mesh::Box({0.25f, 0.15f, 0.08f})),
          shadow(engine::Mesh::Quad(kind.shape.width * 1.1f, kind.shape.length * 1.1f)) {}

    std::shared_ptr<engine::Material> paint, trim, glass, lamps, tyre;
    std::shared_ptr<engine::Mesh> stopGlow, frontGlow, indicatorGlow, shadow;
    std::shared_ptr<engine::Material> red = BlendedMaterial({1.0f, 0.05f, 0.05f, 0.9f});
    std::shared_ptr<engine::Material> white = BlendedMaterial({1.0f, 0.97f, 0.8f, 0.9f});
    std::shared_ptr<engine::Material> amber = BlendedMaterial({1.0f, 0.6f, 0.05f, 0.95f});
    std::shared_ptr<engine::Material> shade = BlendedMaterial({0, 0, 0, 0.35f});
};

// The kind's body, from meshes built once per kind; returns the renderers the car darkens after a crash.
std::vector<engine::Ref<engine::MeshRenderer>> BuildBody(engine::Object& root, const CarBody& body,
                                                         const KindLook& look) {
    std::vector<engine::Ref<engine::MeshRenderer>> bodies;
    bodies.emplace_back(&AddBodyMesh(root, "Body", body.paint, look.paint));
    bodies.emplace_back(&AddBodyMesh(root, "Trim", body.trim, look.trim));
    // Glass and lamps stay out of the returned list, so the darkening after a crash leaves them as
    // they are.
    AddBodyMesh(root, "Windows", body.glass, look.glass);
    AddBodyMesh(root, "Lamps", body.lamps, look.lamps);
    return bodies;
}

engine::Object& Lamp(engine::Object& root, const std::string& name, const std::shared_ptr<engine::Mesh>& glow,
                     const glm::vec3& at, const std::shared_ptr<engine::Material>& color) {
    engine::Object& lamp = Child(root, name, at);
    AddMesh(lamp, "Glow", {}, glow, color);
    // The lamp object is the switch and the glow hangs below it, so activating the lamp shows the
    // glow; a new car starts with its lights off.
    lamp.SetActive(false);
    return lamp;
}

engine::Object& Shadow(engine::Object& root, const std::string& name, const KindLook& look, float offset) {
    engine::Object& shadow = Child(root, name, {0.0f, 0.02f, offset});
    engine::MeshRenderer& quad = AddMesh(shadow, "Quad", {}, look.shadow, look.shade);
    // The quarter turn about x lays the quad flat, with its longer side along the car; the 0.02 of
    // height keeps it from lying in the plane of the car's base.
    quad.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    return shadow;
}

engine::PrefabRef MakeTrafficCar(const Kind& kind) {
    const CarBody body = BuildCarBody(kind.shape, StyleOf(kind.build));
    const auto look = std::make_shared<const KindLook>(kind, body);
    // Captured by value because the function's locals are gone by the time a car is built; the
    // look is a shared pointer, so copies of this function still use one set of meshes and
    // materials.
    return engine::MakePrefab(kind.name, [kind, body, look](engine::Object& root) {
        const CarShape& s = kind.shape;
        root.SetTag(kTrafficTag);
        root.SetLayer(engine::Layers::Cars);
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetSize({s.width, s.height, s.length});
        // The root sits at the bottom of the car: a sedan 1.9 high has its centre at 0.95, so the
        // box reaches from 0 to 1.9.
        collider.SetCenter({0.0f, s.height * 0.5f, 0.0f});

        auto& car = root.AddComponent<TrafficCar>();
        car.maxSpeed = kind.maxSpeedKmh;
        car.acceleration = kind.accelerationKmhPerSecond;
        car.breakPower = kind.breakPowerKmhPerSecond;
        car.nightReflect = 0.6f;
        car.carBodys = BuildBody(root, body, *look);

        for (const bool front : {true, false})
            for (const bool leftSide : {true, false})
                AddWheel(root, std::string("Wheel") + (front ? "F" : "R") + (leftSide ? "L" : "R"),
                         WheelPosition(s, front, leftSide), s.wheelRadius, look->tyre, leftSide);

        const float lampY = body.lampHeight;
        // The lamps' glow over the body's own lamps: the pair at the tail when braking, at the nose at night.
        car.stopLight = &Lamp(root, "StopLight", look->stopGlow, {0, lampY, -s.length / 2 - 0.06f}, look->red);
        car.frontLight = &Lamp(root, "FrontLight", look->frontGlow, {0, lampY, s.length / 2 + 0.06f}, look->white);
        for (const bool front : {true, false}) {
            // The glows stand 0.06 beyond the body's ends: for a sedan 6 long at z 3.06 and -3.06,
            // and being 0.08 thick they begin at 3.02, just clear of its box.
            const float z = (s.length / 2 + 0.06f) * (front ? 1.0f : -1.0f);
            const char* end = front ? "Front" : "Rear";
            car.directionLightLeft.emplace_back(&Lamp(root, std::string("IndicatorLeft") + end,
                                                      look->indicatorGlow, {-s.width / 2 + 0.15f, lampY, z},
                                                      look->amber));
            car.directionLightRight.emplace_back(&Lamp(root, std::string("IndicatorRight") + end,
                                                       look->indicatorGlow, {s.width / 2 - 0.15f, lampY, z},
                                                       look->amber));
        }
        // The two shadows differ by their shift along the car, 0.3 forward and 0.3 back; unlike
        // the lamps, both start active.
        car.shadowFront = &Shadow(root, "ShadowFront", *look, 0.3f);
        car.shadowBack = &Shadow(root, "ShadowBack", *look, -0.3f);
    });
}

}  // namespace

std::string TrafficCarPath(const std::string& kind) {
    return "Traffic/" + kind;
}

const std::vector<engine::PrefabRef>& TrafficCarTemplates() {
    static const std::vector<engine::PrefabRef> templates = [] {
        std::vector<engine::PrefabRef> made;
        // Keeps the table's order, which makes the index the car id.
        for (const Kind& kind : kKinds)
            made.push_back(MakeTrafficCar(kind));
        return made;
    }();
    return templates;
}

void RegisterTrafficCars() {
    const std::vector<engine::PrefabRef>& templates = TrafficCarTemplates();
    // Id 3, for example, is registered as "Traffic/van".
    for (std::size_t id = 0; id < templates.size(); ++id)
        engine::Resources::RegisterTemplate(TrafficCarPath(kTrafficKinds[id]), templates[id]);
}

}  // namespace content
