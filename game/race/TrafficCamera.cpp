/*
 * Keeps the camera in a static reference, so callers need no TrafficCamera object; enabling
 * another one replaces it.
 */
#include "game/race/TrafficCamera.h"

void TrafficCamera::OnEnable() {
    s_Camera = GetComponent<engine::Camera>();
}

void TrafficCamera::SetFarClipPlane(float distance) {
    engine::Camera* camera = s_Camera.Get();
    if (camera && camera->FarClipPlane() != distance) camera->SetFarClipPlane(distance);
}

float TrafficCamera::GetFarClipPlane() {
    const engine::Camera* camera = s_Camera.Get();
    return camera ? camera->FarClipPlane() : 0.0f;
}
