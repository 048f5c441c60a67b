#pragma once
// A development aid for tuning the race camera and reading the frame rate. It removes itself as soon as it is
// created, so it never affects a player's game; its step only runs if that removal is taken out by hand.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class DebugController : public engine::Component {
public:
    // Set in the scene; nothing reads the fields below `cam`.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Object> customButton;
    int UnlockedLevels = 0;
    bool unlockLevels = false;
    bool disableRest = false;
    int currentWeather = 0;
    engine::Ref<engine::Transform> tr;

    // Camera tuning values and the copies last applied.
    static inline float sCamFront = 0.0f;
    static inline float sCamUp = 1.1f;
    static inline float sCamRotation = 13.0f;
    static inline float sCamFrontTemp = 0.0f;
    static inline float sCamUpTemp = 1.1f;
    static inline float sCamRotationTemp = 13.0f;

    int m_frameCounter = 0;
    float m_timeCounter = 0.0f;
    float m_lastFramerate = 0.0f;
    float m_refreshTime = 0.1f;

    static float scaledWidth();
    static float scaledHeight();

protected:
    void Awake() override;
    void Update() override;
};

// An empty placeholder of the frame-rate display.
class HUDFPS : public engine::Component {};
