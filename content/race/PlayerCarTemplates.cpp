/*
 * Builds and registers the templates of the player's cars, the police car, the headlight flare and
 * the explosion. RegisterPlayerCars pairs each catalogue entry with an authored row by index, and
 * MakePlayerCar builds that car's meshes once and returns a template whose builder assembles the
 * object tree. The builder hands each part to PlayerCarControl, which is how the game reaches the
 * lights, wheels, colliders and both views. Body meshes are shared between copies of a car, while
 * materials are made inside the builder, so each copy has its own paint.
 */
#include "content/race/PlayerCarTemplates.h"

#include <algorithm>
#include <vector>

#include "content/race/CarBodies.h"
#include "content/race/CarParts.h"
#include "content/race/Explosion.h"
#include "content/race/RaceLook.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/data/CarCatalogue.h"
#include "game/frame/Global.h"
#include "game/race/DisplayIndicators.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/ShakeCam.h"
#include "game/race/Tachometer.h"
#include "game/race/XPosChanger.h"

namespace content {

namespace {

// A car's drive as authored with its template: gear boundaries (km/h) and seconds per gear, the brake's
// deceleration at the start and at full strength (km/h per second) and its time to full strength. The race
// takes the speeds and times from the steering table for the player's own cars; the police car of the daily
// race drives on these as they stand.
struct Drive {
    // One entry more than timeToMax: n + 1 boundaries make n gears.
    std::vector<float> velocity;
    std::vector<float> timeToMax;
    float brakeMin = 40.0f;
    float brakeMax = 160.0f;
    float timeToBrake = 1.2f;
};

struct AuthoredCar {
    CarShape shape;
    Drive drive;
};

// In catalogue order, the police car last.
const std::vector<AuthoredCar>& AuthoredCars() {
    // Each row is a shape (length, width, height, wheel radius) followed by a drive (gear
    // boundaries, seconds per gear, brake start, brake full, time to full). Rows are tied to
    // catalogue cars by position alone, so inserting or moving one changes the body and drive of
    // the cars after it.
    static const std::vector<AuthoredCar> cars = {
        {{5.6f, 2.3f, 1.85f, 0.42f},
         {{40, 68, 90, 109, 126, 140}, {1.68f, 2.24f, 2.8f, 3.36f, 3.92f}, 40, 160, 1.2f}},
        {{5.7f, 2.35f, 1.8f, 0.42f},
         {{40, 70, 93, 113, 131, 146}, {1.64f, 2.19f, 2.74f, 3.29f, 3.83f}, 43, 177, 1.17f}},
        {{5.9f, 2.4f, 1.8f, 0.44f},
         {{40, 71, 96, 117, 136, 152}, {1.61f, 2.14f, 2.68f, 3.21f, 3.75f}, 46, 194, 1.14f}},
        {{5.8f, 2.4f, 1.75f, 0.44f},
         {{40, 73, 99, 121, 141, 158}, {1.57f, 2.09f, 2.62f, 3.14f, 3.66f}, 49, 211, 1.11f}},
        {{6.1f, 2.55f, 2.3f, 0.52f},
         {{40, 75, 102, 126, 147, 164}, {1.53f, 2.04f, 2.55f, 3.06f, 3.58f}, 52, 228, 1.08f}},
        {{6.1f, 2.45f, 1.8f, 0.45f},
         {{40, 76, 105, 130, 152, 170}, {1.5f, 1.99f, 2.49f, 2.99f, 3.49f}, 55, 245, 1.05f}},
        {{5.7f, 2.4f, 1.7f, 0.45f},
         {{40, 78, 108, 134, 157, 176}, {1.46f, 1.94f, 2.43f, 2.92f, 3.4f}, 58, 262, 1.02f}},
        {{6.0f, 2.45f, 1.65f, 0.47f},
         {{40, 71, 98, 122, 144, 164, 182}, {1.07f, 1.42f, 1.78f, 2.13f, 2.49f, 2.96f}, 62, 278, 0.98f}},
        {{6.0f, 2.5f, 1.6f, 0.47f},
         {{40, 73, 101, 126, 148, 169, 188}, {1.04f, 1.38f, 1.73f, 2.08f, 2.42f, 2.88f}, 65, 295, 0.95f}},
        {{6.1f, 2.5f, 1.55f, 0.48f},
         {{40, 74, 103, 129, 152, 174, 194}, {1.01f, 1.35f, 1.68f, 2.02f, 2.36f, 2.81f}, 68, 312, 0.92f}},
        {{6.0f, 2.55f, 1.5f, 0.48f},
         {{40, 75, 106, 133, 157, 179, 200}, {0.98f, 1.31f, 1.64f, 1.97f, 2.29f, 2.73f}, 71, 329, 0.89f}},
        {{6.2f, 2.55f, 1.5f, 0.49f},
         {{40, 76, 108, 136, 160, 184, 205}, {0.96f, 1.27f, 1.59f, 1.91f, 2.23f, 2.65f}, 74, 346, 0.86f}},
        {{6.2f, 2.6f, 1.45f, 0.5f},
         {{40, 77, 110, 139, 164, 188, 210}, {0.93f, 1.24f, 1.55f, 1.86f, 2.16f, 2.58f}, 77, 363, 0.83f}},
        {{6.3f, 2.6f, 1.4f, 0.5f},
         {{40, 78, 112, 142, 168, 192, 215}, {0.9f, 1.2f, 1.5f, 1.8f, 2.1f, 2.5f}, 80, 380, 0.8f}},
        {{6.2f, 2.45f, 1.9f, 0.46f},
         {{40, 75, 106, 133, 157, 179, 200}, {0.94f, 1.26f, 1.57f, 1.89f, 2.21f, 2.62f}, 80, 320, 0.8f}},
    };
    return cars;
}

// Quick at the start of a gear and easing into its top: 1 - (1 - x)^2.
engine::AnimationCurve GearCurve() {
    // The last two numbers of each key are its slopes, 2 at the start and 0 at the end, as the
    // formula's derivative 2(1 - x) gives. Halfway through the time the formula has covered 0.75
    // of the gear's range.
    return engine::AnimationCurve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

// Turns neighbouring boundaries into gears, each starting at the speed where the one before it
// ends. The first car's 40, 68, 90 and so on become 40 to 68 in 1.68 s, then 68 to 90 in 2.24 s,
// five gears in all. An empty or single-entry velocity list gives no gears, and a gear without a
// time gets 1 second.
std::vector<Gear> GearsOf(const Drive& drive, int carIndex) {
    std::vector<Gear> gears;
    for (std::size_t g = 0; g + 1 < drive.velocity.size(); ++g) {
        Gear gear;
        gear.minVel = drive.velocity[g];
        gear.maxVel = drive.velocity[g + 1];
        gear.timeToMax = g < drive.timeToMax.size() ? drive.timeToMax[g] : 1.0f;
        gear.curve = GearCurve();
        gears.push_back(gear);
    }
    // The top gear revs higher the further the car stands in the catalogue.
    if (!gears.empty()) gears.back().maxRPM = 3000.0f + 100.0f * static_cast<float>(carIndex);
    return gears;
}

// minVel and maxVel hold decelerations here, not speeds. On the linear curve the first car's brake
// goes from 40 to 160 over 1.2 s, which is 100 after 0.6 s.
BreakController BrakeOf(const Drive& drive) {
    BreakController brake;
    brake.minVel = drive.brakeMin;
    brake.maxVel = drive.brakeMax;
    brake.timeToMax = drive.timeToBrake;
    brake.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return brake;
}

// Returns the parent of the glow box, already switched off, so nothing shows until the returned
// object is activated. Each call makes its own material.
engine::Object& Light(engine::Object& parent, const std::string& name, const glm::vec3& size,
                      const glm::vec3& at, const engine::Color& color) {
    engine::Object& light = Child(parent, name, at);
    AddBox(light, "Glow", size, {}, BlendedMaterial(color));
    light.SetActive(false);
    return light;
}

// A cockpit needle that turns through 240 degrees over its value range.
Tachometer& Needle(engine::Object& dashboard, const std::string& name, const glm::vec3& at, float maxValue) {
    engine::Object& needle = Child(dashboard, name, at);
    // The box is 0.16 long and centred 0.08 above the needle's origin, so its lower end sits on
    // the pivot and the needle turns about its base.
    AddBox(needle, "Pointer", {0.02f, 0.16f, 0.01f}, {0.0f, 0.08f, 0.0f},
           FlatMaterial({0.95f, 0.2f, 0.1f, 1.0f}));
    auto& tachometer = needle.AddComponent<Tachometer>();
    // Whatever their names suggest, these two fields receive the ends of the value range, 0 and
    // maxValue; the angles for those ends follow below.
    tachometer.vMinORrotationMax = 0.0f;
    tachometer.vMaxORrotationMax = maxValue;
    tachometer.minAngle = -120.0f;
    tachometer.maxAngle = 120.0f;
    return tachometer;
}

void BuildCockpit(engine::Object& cockpit, PlayerCarControl& car, const CarShape& shape,
                  const std::shared_ptr<engine::Material>& paint) {
    const float w = shape.width;
    const float h = shape.height;
    const float l = shape.length;
    // The bonnet seen from the driver's seat uses the same paint material as the chase body. It
    // joins bodyRenderers after the chase paint, which has to stay first for the decal.
    car.bodyRenderers.emplace_back(
        &AddBox(cockpit, "Hood", {w, 0.1f, l * 0.35f}, {0.0f, h * 0.55f, l * 0.3f}, paint));
    engine::Object& dashboard = Child(cockpit, "Dashboard", {0.0f, h * 0.6f, l * 0.08f});
    AddBox(dashboard, "Panel", {w * 0.9f, 0.3f, 0.5f}, {}, LitMaterial({0.08f, 0.08f, 0.09f, 1.0f}));
    // The panel is 0.5 deep, so its face towards the driver is at z -0.25. At -0.26 the needles
    // and texts stand 0.01 clear of it and are not buried in the panel.
    const glm::vec3 face{0.0f, 0.05f, -0.26f};
    car.tachometerSpeed = &Needle(dashboard, "SpeedNeedle", face + glm::vec3(-w * 0.22f, 0.0f, 0.0f), 300.0f);
    car.tachometeMotorRotation =
        &Needle(dashboard, "RpmNeedle", face + glm::vec3(-w * 0.1f, 0.0f, 0.0f), 8000.0f);
    auto& indicators = dashboard.AddComponent<DisplayIndicators>();
    const float text = 0.004f;
    const engine::Color lcd{0.5f, 0.95f, 1.0f, 1.0f};
    indicators._Speed = &AddText(dashboard, "SpeedText", "000", face + glm::vec3(0.05f, 0.06f, 0.0f), text,
                                 engine::TextAnchor::MiddleCenter, lcd);
    indicators._Gear = &AddText(dashboard, "GearText", "1", face + glm::vec3(0.2f, 0.06f, 0.0f), text,
                                engine::TextAnchor::MiddleCenter, lcd);
    indicators._Distance =
        &AddText(dashboard, "DistanceText", "00 000", face + glm::vec3(0.12f, -0.06f, 0.0f), text * 0.7f,
                 engine::TextAnchor::MiddleCenter, lcd);
}

engine::Object& BuildChaseBody(engine::Object& body, PlayerCarControl& car, const CarBody& meshes,
                               const std::shared_ptr<engine::Material>& paint) {
    engine::Object& chase = Child(body, "TPP");
    const auto part = [&chase](const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                               std::shared_ptr<engine::Material> material) -> engine::MeshRenderer& {
        auto& renderer = Child(chase, name).AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    };
    // The paint first: the decal goes on the first body renderer.
    car.bodyRenderers.emplace_back(&part("Paint", meshes.paint, paint));
    car.glassRenderer = &part("Glass", meshes.glass, LitMaterial({0.12f, 0.16f, 0.22f, 1.0f}));
    // White, because the colours of the trim and of the lamps come from their vertices.
    part("Trim", meshes.trim, LitMaterial(engine::Color(1.0f)));
    part("Lamps", meshes.lamps, FlatMaterial(engine::Color(1.0f)));
    return chase;
}

engine::PrefabRef MakePlayerCar(const CarsData::CarData& model, const AuthoredCar& authored, int index,
                                bool police) {
    // These locals are captured by value in the builder below, so a later run of it needs neither
    // the catalogue entry nor the authored row.
    const CarShape shape = authored.shape;
    const Drive drive = authored.drive;
    const engine::Color paintColor = model.paintColors.empty() ? engine::Color(0.8f, 0.8f, 0.8f, 1.0f)
                                                               : engine::Color(model.paintColors.front());
    const std::string displayName = model.displayName;
    // The player's own cars all turn at 14 here; only the police car takes its turn speed from the
    // catalogue.
    const float turnSpeed = police ? model.turnSpeed : 14.0f;
    // Built once per car and shared by every race's copy.
    const CarBody meshes = BuildCarBody(shape, BodyStyle::Car);
    return engine::MakePrefab(police ? "Police" : model.name, [=](engine::Object& root) {
        const float w = shape.width;
        const float h = shape.height;
        const float l = shape.length;
        root.SetTag("Player");
        root.SetLayer(engine::Layers::Cars);

        auto& car = root.AddComponent<PlayerCarControl>();
        engine::Object& body = Child(root, "Body");
        car.carBody = &body;
        // The colliders sit on the body, which they are tilted with: the headlight flare follows and leans
        // against the parent of the car's collider. The race finds the car by the colliders' tag.
        engine::Object& colliders = Child(body, "Collider");
        colliders.SetTag("Player");
        // The collider of the view in use comes first: it is the one the car starts with.
        const bool cockpitView = Global::isFPP();
        auto& first = colliders.AddComponent<engine::BoxCollider>();
        auto& second = colliders.AddComponent<engine::BoxCollider>();
        engine::BoxCollider& chaseCollider = cockpitView ? second : first;
        engine::BoxCollider& cockpitCollider = cockpitView ? first : second;
        // Both boxes are centred at half the height, so their undersides lie at y 0, level with
        // the bottom of the wheels.
        for (engine::BoxCollider* collider : {&chaseCollider, &cockpitCollider}) {
            collider->SetSize({w, h, l});
            collider->SetCenter({0.0f, h * 0.5f, 0.0f});
        }
        // In the cockpit view the car is 4% shorter to collisions: a length of 6.0 becomes 5.76.
        // Just one of the two boxes stays enabled, and it is the same one that carCollider
        // receives.
        cockpitCollider.SetSize({w, h, l * 0.96f});
        (cockpitView ? chaseCollider : cockpitCollider).SetEnabled(false);

        car.carCollider = &first;
        car.explosive = engine::Resources::LoadTemplate(kExplosionPath);
        car.gears = GearsOf(drive, index);
        car.brakeController = BrakeOf(drive);
        car.changeGearTime = 0.3f;
        car.turnSpeed = turnSpeed;
        car.wheelSpeed = 900.0f;
        car.wheelRotate = true;
        car.carName = displayName;
        car.tppCollider = &chaseCollider;
        car.fppCollider = &cockpitCollider;

        // One material for the chase body and the cockpit's bonnet, so recolouring it changes both
        // views.
        const auto paint = LitMaterial(paintColor);
        // This must run before BuildCockpit, because both append to bodyRenderers and the decal
        // goes on the first entry.
        car.goTPP = &BuildChaseBody(body, car, meshes, paint);
        engine::Object& cockpit = Child(body, "FPP");
        BuildCockpit(cockpit, car, shape, paint);
        car.goFPP = &cockpit;
        car.nightGlassMaterial = LitMaterial({0.05f, 0.06f, 0.1f, 1.0f});

        const auto tyre = LitMaterial({0.06f, 0.06f, 0.06f, 1.0f});
        for (const bool leftSide : {true, false}) {
            const char* side = leftSide ? "L" : "R";
            // A front wheel hangs at the centre of its own pivot, which gives a frame that can be
            // turned separately from the spinning wheel. The rear wheels are placed directly on
            // the root. On the first car the axles stand at z 1.79 and -1.79, which is 5.6 * 0.32
            // either way.
            engine::Object& pivot =
                Child(root, std::string("WheelF") + side + "_Pivot", WheelPosition(shape, true, leftSide));
            car.wheelObjs.emplace_back(
                &AddWheel(pivot, std::string("WheelF") + side, {}, shape.wheelRadius, tyre, leftSide));
            car.backWheels.emplace_back(&AddWheel(root, std::string("WheelR") + side,
                                                  WheelPosition(shape, false, leftSide), shape.wheelRadius,
                                                  tyre, leftSide));
        }

        // The rear lamps' glow when braking, and the third brake light over the rear window.
        for (const float side : {1.0f, -1.0f}) {
            // The right lamp has to be made first, since the left one is then attached to
            // car.lightsBack.
            engine::Object& lamp =
                Light(root, side > 0.0f ? "LightsBack" : "LightsBackLeft", {w * 0.26f, 0.22f, 0.08f},
                      {side * meshes.lampSpread, meshes.lampHeight, -l * 0.5f - 0.06f},
                      {1.0f, 0.12f, 0.06f, 0.85f});
            if (side > 0.0f)
                car.lightsBack = &lamp;
            else {
                // The pair shows and hides together, with the first.
                lamp.GetTransform().SetParent(&car.lightsBack->GetTransform(), true);
                // Light returns its object switched off; the left lamp's own flag must be on for
                // it to appear whenever its parent does.
                lamp.SetActive(true);
            }
        }
        car.stopLights = &Light(root, "StopLights", {w * 0.36f, 0.08f, 0.06f}, {0.0f, h - 0.16f, -l * 0.21f},
                                {1.0f, 0.0f, 0.0f, 0.95f});
        car.smoke = &Light(root, "Smoke", {w * 0.8f, 1.2f, 1.6f}, {0.0f, h * 0.7f, l * 0.35f},
                           {0.35f, 0.35f, 0.35f, 0.6f});
        // The spark box is 0.1 wide and centred 0.05 outside the body's half width, so its inner
        // side just touches the flank. The right side mirrors this.
        car.leftSparcles = &Light(root, "LeftSparks", {0.1f, 0.3f, l * 0.6f}, {-w * 0.5f - 0.05f, 0.3f, 0.0f},
                                  {1.0f, 0.8f, 0.2f, 0.9f});
        car.rightSparcles = &Light(root, "RightSparks", {0.1f, 0.3f, l * 0.6f},
                                   {w * 0.5f + 0.05f, 0.3f, 0.0f}, {1.0f, 0.8f, 0.2f, 0.9f});
        // The driver's eye, left of the middle: about {-0.41, 1.44, -0.22} on the first car.
        // FollowCamera copies this object's position and rotation in the cockpit view, so moving
        // it moves that view.
        car.cameraHolder = &Child(root, "CameraHolder", {-w * 0.18f, h * 0.78f, -l * 0.04f});
        // The speed wobble of the cockpit camera.
        car.cameraHolder->AddComponent<ShakeCam>();

        if (police) {
            // The bar hangs on the body rather than on the root or the chase view, so it tilts
            // with the body and does not depend on which view is active. The two signal lights are
            // set only here; on the player's own cars this builder leaves them unset.
            engine::Object& bar = Child(body, "LightBar", {0.0f, h + 0.08f, -l * 0.06f});
            AddBox(bar, "Base", {w * 0.6f, 0.08f, 0.3f}, {}, LitMaterial({0.1f, 0.1f, 0.1f, 1.0f}));
            car.singalRed = &Light(bar, "SignalRed", {w * 0.28f, 0.14f, 0.28f}, {-w * 0.15f, 0.1f, 0.0f},
                                   {1.0f, 0.05f, 0.05f, 0.95f});
            car.signalBlue = &Light(bar, "SignalBlue", {w * 0.28f, 0.14f, 0.28f}, {w * 0.15f, 0.1f, 0.0f},
                                    {0.1f, 0.3f, 1.0f, 0.95f});
        }
    });
}

engine::PrefabRef MakeFlare() {
    return engine::MakePrefab(kFlarePath, [](engine::Object& flare) {
        flare.SetLayer(engine::Layers::Cars);
        flare.GetTransform().SetLocalPosition({0.0f, 0.05f, 7.0f});
        auto light = BlendedMaterial({1.0f, 0.95f, 0.75f, 0.35f});
        light->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});
        engine::MeshRenderer& glow = AddQuad(flare, "Glow", {4.0f, 8.0f}, {}, light);
        // Lays the quad flat, so its height of 8 runs along z. Centred 7 ahead, it covers z 3 to
        // 11 in the flare's parent frame, 0.05 above that frame's origin.
        glow.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        // XPosChanger receives the same material that was passed to the quad.
        flare.AddComponent<XPosChanger>().lightMaterial = light;
    });
}

}  // namespace

// RegisterPlayerCars uses this path for the player's own cars, so lookups should go through it
// too. The police car is registered under kPoliceCarPath instead.
std::string PlayerCarPath(const std::string& carName) {
    return "Player/" + carName;
}

CarShape PlayerCarShape(std::size_t index) {
    const std::vector<AuthoredCar>& authored = AuthoredCars();
    // An index past the end falls back to the last row, the same clamp RegisterPlayerCars applies,
    // so the shape returned here agrees with the car that was built.
    return authored[std::min(index, authored.size() - 1)].shape;
}

void RegisterPlayerCars() {
    const auto catalogue = CarCatalogue::Cars();
    const std::vector<AuthoredCar>& authored = AuthoredCars();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // The last catalogue entry is taken as the police car, whatever its name. It gets the
        // police row only while the catalogue and the authored table have the same length: a
        // shorter catalogue would give it a player car's row, and in a longer one the surplus cars
        // would share the police row.
        const bool police = i + 1 == catalogue.size();
        const AuthoredCar& car = authored[std::min(i, authored.size() - 1)];
        engine::PrefabRef prefab = MakePlayerCar(*catalogue[i], car, static_cast<int>(i), police);
        engine::Resources::RegisterTemplate(police ? kPoliceCarPath : PlayerCarPath(catalogue[i]->name),
                                            prefab);
    }
    engine::Resources::RegisterTemplate(kFlarePath, MakeFlare());
    // Car builders fetch this template by its path when they run, so it must be registered before
    // the first car is built from its template. Coming after the car templates is fine only as
    // long as none of their builders has run by then.
    engine::Resources::RegisterTemplate(kExplosionPath, MakeExplosion());
}

}  // namespace content
