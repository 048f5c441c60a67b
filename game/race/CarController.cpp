#include "game/race/CarController.h"

#include <cstring>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"

namespace {

// How far inside the outer lane lines a traffic car's far side is held.
constexpr float kEdgeMargin = 1.8f;

template <class Value>
bool SameBits(const Value& a, const Value& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void CarController::Awake() {
    // A template may name the collider itself (one on a part of the car); otherwise it is the object's own.
    if (!carCollider) carCollider = GetComponent<engine::BoxCollider>();
}

void CarController::LateUpdate() {
    GameController* race = GameController::instance;
    if (!isMoving || (race && race->isPaused)) return;
    engine::Transform& transform = GetTransform();
    const float t = engine::Time::DeltaTime();
    // Most frames the car still faces the way it was turned here the frame before: a car on no parent then
    // moves along the forward axis kept with that turn.
    const bool root = transform.Parent() == nullptr;
    const bool turnedHere = root && SameBits(transform.LocalRotation(), setRotation_);
    const glm::vec3 forward = turnedHere ? setForward_ : transform.Forward();
    transform.Translate(forward * (Global::GetHostkitSpeed(currentSpeed) * t));
    const float heading = HeadingDegrees();
    if (!turnedHere || !SameBits(heading, setHeading_)) {
        transform.SetEulerAngles({0.0f, heading, 0.0f});
        setHeading_ = heading;
        if (root) {
            setRotation_ = transform.LocalRotation();
            setForward_ = transform.Forward();
        }
    }
    const engine::BoxCollider* collider = carCollider.Get();
    if (!race || race->tracks.empty() || !collider) return;
    const float width = collider->WorldBounds().Size().z;
    const float left = race->tracks.front().GetLeft();
    const float right = race->tracks.back().GetRight();
    glm::vec3 position = transform.Position();
    if (position.z - width / 2.0f > left - kEdgeMargin) {
        position.z = left + width / 2.0f - kEdgeMargin;
    } else if (position.z + width / 2.0f < right + kEdgeMargin) {
        position.z = right - width / 2.0f + kEdgeMargin;
    } else {
        return;
    }
    transform.SetPosition(position);
}
