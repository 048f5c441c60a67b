#include "game/race/CarController.h"

#include <cstring>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"

namespace {

// How far inside the outer lane lines a traffic car's far side is held.
constexpr float kEdgeMargin = 1.8f;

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
    transform.Translate(transform.Forward() * (Global::GetHostkitSpeed(currentSpeed) * t));
    // Most frames the heading is the one set the frame before: the rotation it gives is still in place.
    const float heading = HeadingDegrees();
    const glm::quat rotation = transform.LocalRotation();
    if (transform.Parent() || std::memcmp(&heading, &setHeading_, sizeof heading) != 0 ||
        std::memcmp(&rotation, &setRotation_, sizeof rotation) != 0) {
        transform.SetEulerAngles({0.0f, heading, 0.0f});
        setHeading_ = heading;
        setRotation_ = transform.LocalRotation();
    }
    if (!race || race->tracks.empty() || !carCollider) return;
    const float width = carCollider->WorldBounds().Size().z;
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
