#include "content/scenes/Spinners.h"

#include <string>

#include "content/menus/MenuLook.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"

namespace content {

namespace {

// The loading screens stand apart from the menu's and the race's interfaces.
constexpr glm::vec3 kLoadingCameraPosition{0.0f, -5000.0f, -1000.0f};
constexpr glm::vec3 kLoadingCenter{0.0f, -5000.0f, -900.0f};

}  // namespace

engine::Object& AddSpinner(engine::Object& parent) {
    engine::Object& screen = engine::CreateObject("LoadingScreen");
    screen.GetTransform().SetParent(&parent.GetTransform(), false);
    screen.SetLayer(engine::Layers::UI);

    // Drawn below every scene's own cameras: a loaded scene covers it at once.
    engine::Object& eye = MenuNode(screen, "LoadingCamera");
    eye.GetTransform().SetPosition(kLoadingCameraPosition);
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(kMenuHalfHeight);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(400.0f);
    camera.SetDepth(-5.0f);
    camera.SetClear(engine::Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor(menu_colors::kBackground);
    camera.SetCullingMask(engine::LayerMask::Of(engine::Layers::UI));

    engine::Object& face = MenuNode(screen, "Face");
    face.GetTransform().SetPosition(kLoadingCenter);
    Label(face, "Logo", "KOLVO DRIVE", {0.0f, 60.0f, 0.0f}, 1.6f, menu_colors::kAccent);
    Caption(face, "Loading", "loading", {0.0f, -40.0f, 0.0f}, 0.6f);
    engine::Object& wheel = MenuNode(face, "Wheel", {0.0f, -140.0f, 0.0f});
    // Eight spokes, the first bright: turning by 45 degrees a step reads as a spinning wheel.
    for (int i = 0; i < 8; ++i) {
        engine::Object& spoke = MenuNode(wheel, "Spoke" + std::to_string(i));
        spoke.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f * static_cast<float>(i)});
        const float alpha = 1.0f - 0.1f * static_cast<float>(i);
        Plate(spoke, "Bar", {10.0f, 26.0f}, {0.0f, 30.0f, 0.0f}, {1.0f, 1.0f, 1.0f, alpha});
    }
    return wheel;
}

}  // namespace content
