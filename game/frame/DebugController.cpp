/*
 * Averages the frame rate over short windows and moves the camera only when a tuning value differs
 * from the copy last applied, so a camera placed by other code is otherwise left alone.
 */
#include "game/frame/DebugController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

float DebugController::scaledWidth() {
    return static_cast<float>(engine::Screen::Width()) / 1600.0f;
}

float DebugController::scaledHeight() {
    return static_cast<float>(engine::Screen::Height()) / 900.0f;
}

void DebugController::Awake() {
    engine::Destroy(&GetObject());
}

void DebugController::Update() {
    ++m_frameCounter;
    m_timeCounter += engine::Time::DeltaTime();
    if (m_timeCounter >= m_refreshTime) {
        // Dividing by the time that really passed keeps the figure right when a window overruns: 6
        // frames in 0.12 s give 50.
        m_lastFramerate = static_cast<float>(m_frameCounter) / m_timeCounter;
        m_frameCounter = 0;
        m_timeCounter = 0.0f;
    }
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    engine::Transform& transform = camera->GetTransform();
    if (sCamFront != sCamFrontTemp || sCamUp != sCamUpTemp) {
        transform.SetLocalPosition({0.0f, sCamUp, sCamFront});
        sCamFrontTemp = sCamFront;
        sCamUpTemp = sCamUp;
    }
    if (sCamRotation != sCamRotationTemp) {
        transform.SetLocalEulerAngles({sCamRotation, 0.0f, 0.0f});
        sCamRotationTemp = sCamRotation;
    }
}
