#pragma once
// A view of the world: perspective (vertical field of view) or orthographic (half height in world units),
// between near and far clip planes, drawn into a viewport rectangle (0..1 of the screen) in order of depth.
// It looks along its object's +z with +y up and +x to the right, in the race's left-handed frame; its
// matrices are in that frame (normalised device coordinates -1..1 on every axis) and the GL backend turns
// them into its own. Screen points are pixels from the bottom left; their z is the distance ahead of the
// camera in world units.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Registry.h"

namespace engine {

class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    Camera();

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }

    // Kept within the screen: the parts outside 0..1 are cut off.
    Rect ViewportRect() const { return rect_; }
    void SetViewportRect(const Rect& rect);
    Rect PixelRect() const;
    // Width over height of the pixel rectangle.
    float Aspect() const;

    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
    ClearFlags Clear() const { return clearFlags_; }
    void SetClear(ClearFlags flags) { clearFlags_ = flags; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& color) { background_ = color; }

    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near clip plane through the point: away from the camera for perspective, straight ahead
    // for orthographic.
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    std::uint64_t Sequence() const { return sequence_; }
    // The first enabled camera (in creation order) whose object is tagged "MainCamera"; null when none.
    static Camera* Main();
    // Enabled cameras on active objects, in creation order.
    static const std::vector<Camera*>& All() { return registry_.Items(); }
    // The same by depth (lowest first, drawn first); equal depths in creation order.
    static std::vector<Camera*> InDrawOrder();

protected:
    void OnEnable() override { registry_.Add(*this); }
    void OnDisable() override { registry_.Remove(*this); }

private:
    // Half the view's width and height at one unit ahead (perspective) or in world units (orthographic).
    glm::vec2 HalfExtent() const;

    static inline Registry<Camera> registry_;
    static inline std::uint64_t nextSequence_ = 1;
    std::uint64_t sequence_;
    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    LayerMask cullingMask_ = LayerMask::Everything();
    ClearFlags clearFlags_ = ClearFlags::Skybox;
    Color background_{0.19f, 0.3f, 0.47f, 0.0f};
};

}  // namespace engine
