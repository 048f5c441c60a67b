/*
 * Turns horizontal finger movement into rig rotation: touches only record positions, Update
 * applies the difference once a frame, and release hands over to Inertia. A new touch stops both
 * the inertia and the automatic spin.
 */
#include "game/menus/garage/GarageSlider.h"

#include <algorithm>

void GarageSlider::OnTouchDown(glm::vec2 touchPosition) {
    StopRoutine("Inertia");
    touchVec = touchPosition;
    move = true;
    if (rotateGarageCam) rotateGarageCam->stopRotating();
    startX = touchPosition.x;
}

void GarageSlider::OnTouchDrag(glm::vec2 touchPosition) {
    touchVec = touchPosition;
}

void GarageSlider::Update() {
    if (!move) return;
    if (rotateGarageCam) rotateGarageCam->Turn((touchVec.x - startX) / 6.0f);
    startX = touchVec.x;
}

void GarageSlider::OnTouchUp() {
    move = false;
    StartRoutine(Inertia(), "Inertia");
}

engine::Routine GarageSlider::Inertia() {
    float r = (touchVec.x - startX) / 6.0f;
    // The turning ends at a fiftieth of its starting speed, after 38 steps; from the cap of 5
    // degrees that adds about 49 degrees.
    float stop = r / 50.0f;
    if (r > 5.0f) {
        r = 5.0f;
        stop = 0.1f;
    } else if (r < -5.0f) {
        r = -5.0f;
        stop = -0.1f;
    }
    while (r != 0.0f && (r > 0.0f ? r > stop : r < stop)) {
        if (rotateGarageCam) rotateGarageCam->Turn(r);
        r *= 0.9f;
        engine::WaitSeconds step{0.001f};
        co_await step;
    }
    if (rotateGarageCam) rotateGarageCam->startRotating();
}
