#pragma once
// While the stage map is open its own camera paints the whole screen under the menu: the menu's camera stops
// clearing the screen and the menu's backdrop steps aside. Both come back when the map closes. Not even the
// depths are cleared: the map lies in the far part of its camera's range and the interface in the first
// tenth of the menu camera's, so the interface always wins the depth test.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class MapScreen : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Camera> menuCamera;
    engine::Ref<engine::Object> backdrop;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Camera::ClearFlags menuClear_ = engine::Camera::ClearFlags::SolidColor;
};
