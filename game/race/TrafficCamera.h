#pragma once
// Reach to the far clipping plane of the camera that draws the traffic, for whoever tunes how far ahead
// traffic is seen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class TrafficCamera : public engine::Component {
public:
    // The camera on the object of the last enabled TrafficCamera.
    static inline engine::Ref<engine::Camera> s_Camera;

    // Changes nothing without a camera or when the plane is already there.
    static void SetFarClipPlane(float distance);
    // 0 without a camera.
    static float GetFarClipPlane();

protected:
    void OnEnable() override;
};
