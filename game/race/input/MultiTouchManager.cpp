/*
 * Runs three passes over the frame's touches, joined by pressedObjectList, which pairs a finger id
 * with a control. Press() adds entries, ReleaseLifted() drops those whose finger or control is
 * gone, and Drag() moves the rest or drops those whose finger reached empty space. Release comes
 * before drag, so a lifted finger sends no last drag. ray_ and hit_ are scratch values that
 * CastRay() overwrites.
 */
#include "game/race/input/MultiTouchManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "game/frame/Global.h"

MultiTouchManager* MultiTouchManager::instance = nullptr;

namespace {

// The result points into the given list and is valid only as long as that list is unchanged.
const engine::Touch* FindTouch(const std::vector<engine::Touch>& touches, int fingerId) {
    for (const engine::Touch& touch : touches)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}

bool Lifted(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

}  // namespace

void MultiTouchManager::Awake() {
    instance = this;
    interfaceCamera = GetComponent<engine::Camera>();
    if (engine::Camera* camera = interfaceCamera.Get()) {
        leftTop = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
        rightBottom = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::Width()),
                                                  static_cast<float>(engine::Screen::Height()), 0.0f});
        center = {(leftTop.x + rightBottom.x) * 0.5f, (leftTop.y + rightBottom.y) * 0.5f, 0.0f};
    }
}

void MultiTouchManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    engine::Destroy(GetComponent<engine::Collider>());
    engine::Destroy(&GetObject());
}

void MultiTouchManager::Update() {
    // While input is disabled releases wait too: a control held at that moment stays in the list
    // until updates resume, and a finger missing by then counts as lifted.
    if (Global::disableInput) return;
    const auto& touches = engine::Input::Touches();
    Press(touches);
    ReleaseLifted(touches);
    Drag(touches);
}

bool MultiTouchManager::CastRay(glm::vec2 screenPosition) {
    engine::Camera* camera = interfaceCamera.Get();
    if (!camera) return false;
    ray_ = camera->ScreenPointToRay({screenPosition, 0.0f});
    return engine::Physics::Raycast(ray_, hit_, rayLength, engine::LayerMask::Of(GetObject().Layer()));
}

// Goes by name and not by finger. If finger 0 holds a control and finger 1 rests on it too,
// lifting finger 0 releases the control in that frame, and the next Press() gives it to finger 1.
bool MultiTouchManager::IsHeld(const engine::Object& control) const {
    return std::any_of(pressedObjectList.begin(), pressedObjectList.end(),
                       [&control](const MultiTouch& entry) {
                           const Multitouchable* held = entry.touchObject.Get();
                           return held && held->GetObject().Name() == control.Name();
                       });
}

void MultiTouchManager::Press(const std::vector<engine::Touch>& touches) {
    if (!interfaceCamera) return;
    // Resting fingers are tested too: a finger that slid onto a second control presses it as well.
    for (const engine::Touch& touch : touches) {
        if (Lifted(touch.phase) || !CastRay(touch.position)) continue;
        engine::Object& object = hit_.collider->GetObject();
        if (IsHeld(object)) continue;
        if (Multitouchable* control = object.GetComponent<Multitouchable>()) {
            pressedObjectList.push_back({touch.fingerId, control});
            control->OnTouchDown({touch.position, 0.0f});
        }
    }
}

void MultiTouchManager::ReleaseLifted(const std::vector<engine::Touch>& touches) {
    // By finger: a lifted throttle or turn button must never stay pressed because another finger landed in
    // the same frame, and every control of a lifted finger goes, also those it slid onto.
    std::vector<engine::Ref<Multitouchable>> released;
    // Entries leave the list before OnTouchUp() runs, so a callback finds them already released
    // and cannot disturb the erase.
    std::erase_if(pressedObjectList, [&](const MultiTouch& entry) {
        const engine::Touch* touch = FindTouch(touches, entry.fingerId);
        const bool gone = !entry.touchObject || !touch || Lifted(touch->phase);
        if (gone) released.push_back(entry.touchObject);
        return gone;
    });
    for (const auto& control : released)
        if (Multitouchable* c = control.Get()) c->OnTouchUp();
}

void MultiTouchManager::Drag(const std::vector<engine::Touch>& touches) {
    if (!interfaceCamera) return;
    // A copy is walked because the loop erases from pressedObjectList.
    std::vector<MultiTouch> entries = pressedObjectList;
    for (const MultiTouch& entry : entries) {
        Multitouchable* control = entry.touchObject.Get();
        const engine::Touch* touch = FindTouch(touches, entry.fingerId);
        if (!control || !touch || !touch->MovedThisFrame()) continue;
        const glm::vec3 position{touch->position, 0.0f};
        // Any collider on the layer counts as staying on the interface, not just the control's
        // own, so sliding onto a neighbour keeps the first control held.
        if (CastRay(touch->position) || control->canMoveOutside) {
            control->OnTouchDrag(position);
            continue;
        }
        // Finger and control must both match, since one finger can hold several controls.
        std::erase_if(pressedObjectList, [&entry](const MultiTouch& e) {
            return e.fingerId == entry.fingerId && e.touchObject == entry.touchObject;
        });
        control->OnTouchUp();
    }
}
