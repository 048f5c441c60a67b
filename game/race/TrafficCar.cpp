/*
 * Drives one traffic car in two rhythms that meet in carActionType. CheckOverTakeing looks at the
 * neighbouring traffic by raycast ten times a second and picks the action; Update carries it out
 * each frame by changing currentSpeed or turnValue. A lane change runs from CanChangeTo through
 * CommitChange to RunLaneChange, and the look ahead pauses until it ends. carRemoving switches the
 * look ahead off, so the braking chosen by RemoveCar, SlowDown or BlackOut is not overruled.
 */
#include "game/race/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/frame/Global.h"
#include "game/frame/SoundManager.h"
#include "game/race/CarMath.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"

namespace {

// Rays start at this height, below the roofs and above the road.
constexpr float kRayHeight = 0.3f;
// These three are metres, which CheckTrack converts to world units; kBehindPlayer and kLaneReached
// are compared with world positions directly.
constexpr float kLookAheadMetres = 20.0f;
constexpr float kLaneCheckMetres = 15.0f;
constexpr float kSideCheckMetres = 10.0f;
// A car this far (world units) behind the player's car is gone for good.
constexpr float kBehindPlayer = 2.66f;
// Lane changes end this close to the target lane's centre.
constexpr float kLaneReached = 0.133f;
// Cars that touch while either is this young were spawned into each other: they vanish without a scene.
constexpr float kYoungSeconds = 2.0f;

}  // namespace

// Invoke, InvokeRepeating and CancelInvoke name these methods by string, so a renamed method needs
// its string changed here and at those calls. The base class's table is passed along to keep its
// entries reachable.
const engine::MethodTable& TrafficCar::Methods() const {
    static const auto table = engine::MethodTable::Of<TrafficCar>(
        {
            {"CheckOverTakeing", &TrafficCar::CheckOverTakeing},
            {"ToggleDirectionLight", &TrafficCar::ToggleDirectionLight},
            {"ToggleEmergencyLights", &TrafficCar::ToggleEmergencyLights},
            {"TurnOffStopLight", &TrafficCar::TurnOffStopLight},
            {"ResetCanAccelerate", &TrafficCar::ResetCanAccelerate},
            {"Blink", &TrafficCar::Blink},
            {"DestroyCar", &TrafficCar::DestroyCar},
        },
        &CarController::Methods());
    return table;
}

void TrafficCar::Awake() {
    CarController::Awake();
    // Every car drives at its own pace below the template's top speed.
    maxSpeed *= engine::Random::Range(0.8f, 1.0f);
    // The car starts at its full pace: a template speed of 100 gives between 80 and 100, with no
    // run-up.
    currentSpeed = maxSpeed;
}

// Reads `backward` once for the shadows, so the direction has to be set before Start runs.
void TrafficCar::Start() {
    if (shadowFront) shadowFront->SetActive(!backward);
    if (shadowBack) shadowBack->SetActive(backward);
    if (frontLight) frontLight->SetActive(Global::sceneType == Global::night_city);
    InvokeRepeating("CheckOverTakeing", 0.0f, 0.1f);
}

void TrafficCar::OnEnable() {
    onRoad_.push_back(this);
}

// Keeps the raw pointers in onRoad_ limited to enabled cars. Disabling a car shifts the list,
// which matters to code that is walking OnRoad() at that moment.
void TrafficCar::OnDisable() {
    std::erase(onRoad_, this);
}

void TrafficCar::OnDestroy() {
    if (GameController::instance) GameController::instance->CarDestroyed();
}

// The request lasts for one look ahead: CheckOverTakeing clears it whether or not a lane was free.
void TrafficCar::TryChangeTrack() {
    if (!IsChangingTrack()) changeTrack = true;
}

void TrafficCar::RemoveCar(bool playSound) {
    // SlowDown and BlackOut set this flag too, so a car they have already taken over ignores this
    // call.
    if (carRemoving) return;
    carRemoving = true;
    // Replaces a running lane change as well; trackIndex then still names the lane the car was
    // leaving.
    carActionType = CarActionType::slowDown;
    if (playSound && SoundManager::instance) {
        SoundManager::instance->PlayCollisionSound();
        SoundManager::instance->PlayDoubleHornSound();
    }
    InvokeRepeating("ToggleEmergencyLights", 0.0f, 0.2f);
    // The blinks fall at 0.75 s, 0.95 s, 1.15 s and so on, until DestroyCar ends them at 2 s.
    Invoke("Blink", 0.75f);
    Invoke("DestroyCar", 2.0f);
}

// Starts the fade that Update runs and brakes the car, but does not schedule its destruction.
void TrafficCar::BlackOut() {
    blackOut = true;
    carRemoving = true;
    carActionType = CarActionType::slowDown;
}

// The speed is in metres per second and Update pulls it down by 10 each second: a start at 5 from
// the road peaks near 1.25 m after half a second and lands after about one.
void TrafficCar::Jump(float startSpeed) {
    jumping = true;
    currentJumpSpeed = startSpeed;
}

void TrafficCar::SetNightReflect() {
    for (const auto& body : carBodys) {
        if (!body) continue;
        for (engine::Material* material : body->GetMaterials())
            material->SetFloat("_ReflectMult", nightReflect);
    }
}

// Brakes to a standstill and leaves the car on the road. Nothing in this class clears carRemoving,
// so the car does not pick up speed again by itself.
void TrafficCar::SlowDown() {
    carRemoving = true;
    carActionType = CarActionType::slowDown;
}

void TrafficCar::StopCar() {
    // Only the ceiling drops and currentSpeed is untouched; from the next look ahead on, the car
    // no longer chooses to accelerate.
    maxSpeed = 0.0f;
}

TrafficCar* TrafficCar::CheckTrack(float x, float y, float z, const glm::vec3& direction,
                                   float distance) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(glm::vec3(x, y, z), direction, hit, distance * Global::meter,
                                  engine::LayerMask::Of(GetObject().Layer()))) {
        return nullptr;
    }
    // The collider may sit on a child of the car, hence the search through the parents. Null means
    // that no traffic car was seen, not that the road is empty.
    return hit.collider->GetObject().GetComponentInParent<TrafficCar>();
}

void TrafficCar::CheckOverTakeing() {
    const engine::BoxCollider* collider = carCollider.Get();
    if (IsChangingTrack() || carRemoving || !collider) return;
    const glm::vec3 c = collider->WorldBounds().center;
    const glm::vec3 ahead(backward ? -1.0f : 1.0f, 0.0f, 0.0f);
    TrafficCar* front = CheckTrack(c.x, kRayHeight, c.z, ahead, kLookAheadMetres);
    // A car ahead that is itself changing lanes is no reason to overtake, yet the slowdown further
    // down still applies to it. At 80 behind a steady 60 the car is blocked; at 60 behind 80 it is
    // not.
    const bool blocked = front && !front->IsChangingTrack() && currentSpeed > front->currentSpeed;
    if ((front || changeTrack) && (changeTrack || blocked)) {
        const TrafficCar* behind = CheckTrack(c.x, kRayHeight, c.z, -ahead, kLaneCheckMetres);
        // The lane toward larger z is tried first and wins when both are free.
        for (const int offset : {-1, 1}) {
            if (CanChangeTo(offset, c, behind)) {
                CommitChange(offset);
                return;
            }
        }
    }
    if (!indicatorsOff_) {
        // The repeating toggle is cancelled before the lamps go off; otherwise its next call would
        // light them again.
        CancelInvoke("ToggleDirectionLight");
        SetIndicators(directionLightLeft, false);
        SetIndicators(directionLightRight, false);
        indicatorsOff_ = true;
    }
    if (front && currentSpeed > front->currentSpeed) {
        carActionType = CarActionType::slowDown;
        if (stopLight) stopLight->SetActive(true);
        // Each blocked look restarts the one-second timer, so the brake light stays on while the
        // car is held up and goes out a second after the last blocked look.
        CancelInvoke("TurnOffStopLight");
        CancelInvoke("ResetCanAccelerate");
        Invoke("TurnOffStopLight", 1.0f);
        Invoke("ResetCanAccelerate", 1.0f);
        changeTrack = false;
        return;
    }
    // maxSpeed is compared here and not in Update, so between two looks the speed can pass it by
    // about a tenth of a second's gain.
    carActionType = currentSpeed < maxSpeed ? CarActionType::acceleraion : CarActionType::none;
    changeTrack = false;
}

// Runs its tests one after another and gives up at the first that fails. Without a race it returns
// false, which is what lets CommitChange use the race unchecked.
bool TrafficCar::CanChangeTo(int offset, const glm::vec3& c, const TrafficCar* behind) const {
    const GameController* race = GameController::instance;
    if (!race) return false;
    const auto& tracks = race->tracks;
    const int lanes = static_cast<int>(tracks.size());
    const int target = trackIndex + offset;
    if (target < 0 || target >= lanes || tracks[static_cast<std::size_t>(target)].backward != backward)
        return false;
    const GameController::Track& lane = tracks[static_cast<std::size_t>(target)];
    // Moving toward larger z (offset -1) is crossed by cars heading "left", toward smaller z by "right".
    const ChangeTrackType into = offset < 0 ? ChangeTrackType::left : ChangeTrackType::right;
    const ChangeTrackType across = offset < 0 ? ChangeTrackType::right : ChangeTrackType::left;
    auto headingInto = [](const TrafficCar* car, ChangeTrackType type) {
        return car && car->IsChangingTrack() && car->changingTrack == type;
    };

    if (headingInto(behind, into)) return false;

    const float nearEdge = offset < 0 ? lane.GetRight() : lane.GetLeft();
    const TrafficCar* side = CheckTrack(c.x, kRayHeight, c.z,
                                        glm::vec3(0.0f, 0.0f, -static_cast<float>(offset)), kSideCheckMetres);
    if (side) {
        const float length = side->carCollider ? side->carCollider->WorldBounds().Size().x : 0.0f;
        const float sideZ = side->GetTransform().Position().z;
        // With the near edge 1 unit away and a neighbour 2 units long, a neighbour less than 3
        // units to the side blocks the change.
        if (std::abs(sideZ - c.z) < std::abs(nearEdge - c.z) + length || headingInto(side, across))
            return false;
    }

    const glm::vec3 ahead(backward ? -1.0f : 1.0f, 0.0f, 0.0f);
    // Both edges are probed as well as the centre, so a car straddling the lane's border counts.
    // Any traffic car seen within 15 m either way refuses the lane.
    for (const float z : {lane.GetRight(), lane.GetCenter(), lane.GetLeft()}) {
        if (CheckTrack(c.x, kRayHeight, z, ahead, kLaneCheckMetres) ||
            CheckTrack(c.x, kRayHeight, z, -ahead, kLaneCheckMetres)) {
            return false;
        }
    }

    const int beyond = target + offset;
    if (beyond >= 0 && beyond < lanes && tracks[static_cast<std::size_t>(beyond)].backward == backward) {
        const float z = tracks[static_cast<std::size_t>(beyond)].GetCenter();
        if (headingInto(CheckTrack(c.x, kRayHeight, z, ahead, kLaneCheckMetres), across) ||
            headingInto(CheckTrack(c.x, kRayHeight, z, -ahead, kLaneCheckMetres), across)) {
            return false;
        }
    }
    return true;
}

// Only records the target and starts the indicators. From lane 2 an offset of -1 sets targetTrack_
// to 1, while trackIndex stays 2 until RunLaneChange arrives.
void TrafficCar::CommitChange(int offset) {
    const bool towardLargerZ = offset < 0;
    // Larger z is on a forward car's left and on an oncoming car's right, so the same offset gives
    // opposite sides.
    changingTrack = towardLargerZ != backward ? ChangeTrackType::left : ChangeTrackType::right;
    carActionType = CarActionType::changeTrack;
    targetTrack_ = trackIndex + offset;
    newPositionZ = GameController::instance->tracks[static_cast<std::size_t>(targetTrack_)].GetCenter();
    InvokeRepeating("ToggleDirectionLight", 0.0f, 0.25f);
    indicatorsOff_ = false;
    changeTrack = false;
}

// Handles fade and jump first, since they run whatever the action is, then drops a car left
// behind, and only then applies the action chosen by the last look ahead.
void TrafficCar::Update() {
    const float t = engine::Time::DeltaTime();
    timeLife += t;

    if (blackOut) {
        blackOutTime += t;
        // Goes from white to half grey: 0.15 s into a length of 0.3 s gives 0.75. A length of 0
        // takes the other branch at once, so nothing is divided by zero.
        if (blackOutTime < blackOutLength) {
            SetBodyColor(1.0f - 0.5f * blackOutTime / blackOutLength);
        } else {
            SetBodyColor(0.5f);
            blackOut = false;
        }
    }

    engine::Transform& transform = GetTransform();
    if (jumping) {
        currentJumpSpeed -= 10.0f * t;
        glm::vec3 position = transform.Position();
        position.y += currentJumpSpeed * t * Global::meter;
        // Height 0 is the road; clamping there ends the jump without sinking below it.
        if (position.y <= 0.0f) {
            position.y = 0.0f;
            jumping = false;
        }
        transform.SetPosition(position);
    }

    const GameController* race = GameController::instance;
    const PlayerCarControl* player = race ? race->playerObj.Get() : nullptr;
    const engine::BoxCollider* playerCollider = player ? player->carCollider.Get() : nullptr;
    if (const engine::BoxCollider* collider = carCollider.Get(); collider && playerCollider) {
        // Measures from the player's low-x end to this car's high-x end: at 10 and 7 the gap of 3
        // exceeds 2.66 and the car goes. Without a player or either collider no car is dropped
        // here.
        if (playerCollider->WorldBounds().Min().x - collider->WorldBounds().Max().x - kBehindPlayer > 0.0f) {
            engine::Destroy(&GetObject());
            return;
        }
    }

    switch (carActionType) {
        case CarActionType::acceleraion:
            currentSpeed += acceleration * t;
            break;
        case CarActionType::slowDown:
            currentSpeed = std::max(0.0f, currentSpeed - breakPower * t);
            break;
        case CarActionType::changeTrack:
            RunLaneChange(t);
            break;
        case CarActionType::none:
            break;
    }

    if (turnBackTo0) {
        turnValue = CarMath::MoveTowards(turnValue, 0.0f, 4.0f * t);
        // The exact comparison relies on MoveTowards landing on its target; a full turn of 1 takes
        // a quarter of a second to unwind.
        if (turnValue == 0.0f) turnBackTo0 = false;
    }
}

// Steers through turnValue and writes z only on arrival. A forward car going left to a centre at z
// 4 arrives once its z passes 3.867.
void TrafficCar::RunLaneChange(float t) {
    const float z = GetTransform().Position().z;
    const bool toLeft = changingTrack == ChangeTrackType::left;
    // Seen from the driver: left is toward larger z for a forward car and toward smaller z for an oncoming
    // one.
    const bool reached = backward
                             ? (toLeft ? z + kLaneReached < newPositionZ : z - kLaneReached > newPositionZ)
                             : (toLeft ? z + kLaneReached > newPositionZ : z - kLaneReached < newPositionZ);
    if (reached) {
        trackIndex = targetTrack_;
        carActionType = CarActionType::none;
        glm::vec3 position = GetTransform().Position();
        // Snapping to the centre keeps small leftovers from adding up over several changes.
        position.z = newPositionZ;
        GetTransform().SetPosition(position);
        turnBackTo0 = true;
        return;
    }
    // Steering builds by 1 per second up to the limit, negative to the left.
    turnValue = std::clamp(turnValue + t * (toLeft ? -1.0f : 1.0f), -1.0f, 1.0f);
}

// Reacts only to objects with this car's own tag, and deals with this car alone, not the other
// one.
void TrafficCar::OnCollisionEnter(engine::Collider& other) {
    const engine::Object& otherObject = other.GetObject();
    if (otherObject.Tag() != GetObject().Tag()) return;
    const TrafficCar* otherCar = otherObject.GetComponentInParent<TrafficCar>();
    if (timeLife < kYoungSeconds || (otherCar && otherCar->timeLife < kYoungSeconds)) {
        engine::Destroy(&GetObject());
        return;
    }
    RemoveCar(false);
}

void TrafficCar::ToggleDirectionLight() {
    // Cleared even when the call returns early, so a later look that keeps the lane still cancels
    // this repeating toggle.
    indicatorsOff_ = false;
    // The indicators hold still while the display counts the race back in after a pause.
    if (GameInterface::instance && GameInterface::instance->counting) return;
    if (changingTrack == ChangeTrackType::left) {
        for (const auto& light : directionLightLeft)
            if (light) light->SetActive(!light->ActiveSelf());
    } else if (changingTrack == ChangeTrackType::right) {
        for (const auto& light : directionLightRight)
            if (light) light->SetActive(!light->ActiveSelf());
    }
}

void TrafficCar::ToggleEmergencyLights() {
    indicatorsOff_ = false;
    for (const auto* lights : {&directionLightLeft, &directionLightRight}) {
        for (const auto& light : *lights)
            if (light) light->SetActive(!light->ActiveSelf());
    }
}

void TrafficCar::TurnOffStopLight() {
    if (stopLight) stopLight->SetActive(false);
}

void TrafficCar::ResetCanAccelerate() {}

// Schedules itself again every 0.2 s. `show` starts true, so the first call hides the car.
void TrafficCar::Blink() {
    indicatorsOff_ = false;
    // A car on its way out should no longer collide with the others.
    if (carCollider) carCollider->SetEnabled(false);
    CancelInvoke("ToggleEmergencyLights");
    show = !show;
    // The children are switched and not the car's own object, whose OnDisable would take it off
    // the OnRoad() list.
    for (engine::Transform* child : GetTransform().Children())
        child->GetObject().SetActive(show);
    Invoke("Blink", 0.2f);
}

void TrafficCar::DestroyCar() {
    engine::Destroy(&GetObject());
}

// Overwrites the colour of every body material with an opaque grey, where 1 is white.
void TrafficCar::SetBodyColor(float grey) {
    for (const auto& body : carBodys) {
        if (!body) continue;
        for (engine::Material* material : body->GetMaterials())
            material->SetColor("_Color", engine::Color(grey, grey, grey, 1.0f));
    }
}

void TrafficCar::SetIndicators(const std::vector<engine::Ref<engine::Object>>& lights, bool on) {
    for (const auto& light : lights)
        if (light) light->SetActive(on);
}
