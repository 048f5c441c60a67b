/*
 * Walks the cameras from the top one down and returns the first collider hit; a camera with
 * nothing under the pointer lets the search fall through to the one below.
 */
#include "game/race/input/PointerPick.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

engine::Collider* PointerPick::ColliderUnderPointer() {
    const glm::vec3 pointer = engine::Input::MousePosition();
    const std::vector<engine::Camera*> cameras = engine::Camera::InDrawOrder();
    // The camera drawn last is on top.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const engine::Camera& camera = **it;
        const engine::Rect view = camera.PixelRect();
        if (pointer.x < view.x || pointer.y < view.y || pointer.x > view.x + view.width ||
            pointer.y > view.y + view.height)
            continue;
        engine::RaycastHit hit;
        // A layer must be both drawn by this camera and open to default raycasts: bits 0110 and
        // 0011 leave 0010.
        const engine::LayerMask mask{camera.CullingMask().bits & engine::Physics::DefaultRaycastLayers.bits};
        if (engine::Physics::Raycast(camera.ScreenPointToRay({pointer.x, pointer.y, 0.0f}), hit,
                                     camera.FarClipPlane() - camera.NearClipPlane(), mask))
            return hit.collider;
    }
    return nullptr;
}

// Compares object addresses, so a collider on a child object does not count.
bool PointerPick::IsOver(const engine::Object& object) {
    const engine::Collider* collider = ColliderUnderPointer();
    return collider && &collider->GetObject() == &object;
}
