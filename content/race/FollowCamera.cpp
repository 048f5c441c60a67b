/*
 * Sets the race camera's pose from the player's car each frame, and leaves it where it was while
 * there is no active car.
 */
#include "content/race/FollowCamera.h"

#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"

namespace content {

void FollowCamera::LateUpdate() {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    if (!car || !car->GetObject().ActiveInHierarchy()) return;
    engine::Transform& transform = GetTransform();
    if (Global::isFPP() && car->cameraHolder) {
        const engine::Transform& holder = car->cameraHolder->GetTransform();
        transform.SetPosition(holder.Position());
        transform.SetRotation(holder.Rotation());
        return;
    }
    // The offset is in world axes, so a turning car does not swing the camera; yaw 90 looks along
    // world +x.
    transform.SetPosition(car->GetTransform().Position() + chaseOffset);
    transform.SetEulerAngles({chasePitch, 90.0f, 0.0f});
}

}  // namespace content
