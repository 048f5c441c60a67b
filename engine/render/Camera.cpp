/*
 * Converts points between world, viewport and screen space and builds the matrices a view is drawn
 * with. Each call reads the current transform, lens settings and screen size; no result is cached.
 * World points go through camera space to the viewport and then to pixels, and the screen
 * functions chain the viewport ones. Both directions share HalfExtent and PixelRect, so a change
 * to one conversion needs the matching change in its inverse.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

// The number fixes this camera's place in the registry, so disabling and enabling it again puts it
// back where it was.
Camera::Camera() : sequence_(nextSequence_++) {}

void Camera::SetViewportRect(const Rect& rect) {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Clamping the far edge rather than the size cuts off what lies outside: x -0.25 with width
    // 0.5 gives edges 0 and 0.25, so width 0.25. The lower bound x0 turns a negative width into 0.
    const float x1 = std::clamp(rect.x + rect.width, x0, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, y0, 1.0f);
    rect_ = {x0, y0, x1 - x0, y1 - y0};
}

Rect Camera::PixelRect() const {
    const auto w = static_cast<float>(Screen::Width());
    const auto h = static_cast<float>(Screen::Height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty viewport draws nothing; keep its maths finite.
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Scale is left out, so scaling the object does not stretch the view.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic_) {
        const float h = orthographicSize_;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, near_, far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

glm::vec2 Camera::HalfExtent() const {
    const float halfHeight = orthographic_ ? orthographicSize_ : std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1.0f));
    // In perspective the visible half extent grows with distance: at 60 degrees it is about 0.577
    // per unit, so 10 units ahead a point 5.77 up lands on the top edge, viewport y 1.
    const glm::vec2 extent = HalfExtent() * (orthographic_ ? 1.0f : local.z);
    const glm::vec2 ndc(local.x / extent.x, local.y / extent.y);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const glm::vec2 extent = HalfExtent() * (orthographic_ ? 1.0f : viewport.z);
    const glm::vec3 local(ndc.x * extent.x, ndc.y * extent.y, viewport.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Rect pixels = PixelRect();
    // An empty viewport divides by 1 instead of 0.
    const float w = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    const Transform& t = GetTransform();
    // The ray starts on the near plane, so distances along it count from there and not from the
    // camera.
    return Ray(onNear, orthographic_ ? t.Forward() : onNear - t.Position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::Main() {
    for (Camera* camera : All())
        if (camera->GetObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::InDrawOrder() {
    // Sorting a copy leaves the registry in creation order, which its binary searches rely on.
    std::vector<Camera*> cameras = All();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

}  // namespace engine
