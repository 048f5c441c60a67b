#pragma once
// The short, decaying shake of the race camera after a final crash: each frame the camera jumps around the
// pose it had when the shake began (height and side only: it keeps rolling along the road) by a random
// amount that shrinks by `decay` every frame, optionally after growing to a limit first. One component per
// camera: a later crash reuses it (On).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Shake : public engine::Component {
public:
    static inline engine::Ref<Shake> _instance;

    // The camera's shake, added at the first crash that asks for one.
    static Shake& On(engine::Object& camera);

    bool shaking = false;
    // Shrinking phase; false while a growing phase runs.
    bool startDecay = false;
    // Grow to `intensityLimit` first.
    bool addDecay = false;
    // Per frame.
    float decay = 0.00025f;
    float intensity = 0.032f;
    float intensityLimit = 0.015f;

    glm::vec3 initialPosition{0.0f};
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float initialIntensity = 0.0f;
    float initialIntensityLimit = 0.0f;

    float customDecay = 0.00025f;
    float customIntensity = 0.032f;
    float customIntensityLimit = 0.015f;
    bool customAddDecay = false;

    // Arguments that are not positive take the component's own value; nothing while a shake runs.
    void StartShake(float shakeIntensity, float shakeDecay, float shakeLimit, bool growFirst);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopShake();
};
