/*
 * Runs a small state machine around buttonPressed: with one finger and nothing held it looks for a
 * Touchable to press, with one finger and a held control it drags, and with no finger it releases.
 * Two or more fingers change nothing, so a held control stays held without drags. The camera and
 * screen points are static, so other code can read them without an instance.
 */
#include "game/race/input/TouchManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "game/frame/Global.h"

TouchManager* TouchManager::instance = nullptr;
engine::Ref<engine::Camera> TouchManager::interfaceCamera;
bool TouchManager::blockTouch = false;
glm::vec3 TouchManager::leftTop{0.0f};
glm::vec3 TouchManager::rightBottom{0.0f};
glm::vec3 TouchManager::center{0.0f};

void TouchManager::SetScreenData(engine::Camera& cam) {
    interfaceCamera = &cam;
    leftTop = cam.ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    rightBottom = cam.ScreenToWorldPoint(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()), 0.0f});
    center = {(leftTop.x + rightBottom.x) * 0.5f, (leftTop.y + rightBottom.y) * 0.5f, 0.0f};
}

void TouchManager::Awake() {
    instance = this;
    // Without a camera of its own, the one given to SetScreenData() stays in place.
    if (engine::Camera* own = GetComponent<engine::Camera>()) interfaceCamera = own;
    engine::DontDestroyOnLoad(GetObject());
}

void TouchManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TouchManager::Update() {
    if (Global::disableInput) return;
    const auto& touches = engine::Input::Touches();
    engine::Camera* camera = interfaceCamera.Get();
    // blockTouch stops presses and drags but not the release below.
    if (touches.size() == 1 && !blockTouch && camera) {
        const glm::vec2 position = touches.front().position;
        if (Touchable* held = buttonPressed.Get()) {
            held->OnTouchDrag(position);
            return;
        }
        engine::RaycastHit hit;
        const engine::Ray ray = camera->ScreenPointToRay({position, 0.0f});
        if (!engine::Physics::Raycast(ray, hit, rayLength, engine::LayerMask::Of(GetObject().Layer())))
            return;
        if (Touchable* control = hit.collider->GetObject().GetComponent<Touchable>()) {
            buttonPressed = control;
            control->OnTouchDown(position);
        }
    } else if (touches.empty()) {
        if (Touchable* held = buttonPressed.Get()) {
            // Cleared before the callback, so OnTouchUp() starts with nothing held.
            buttonPressed.Reset();
            held->OnTouchUp();
        }
    }
}
