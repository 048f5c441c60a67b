#pragma once
// A heartbeat: while enabled, the object's scale is punched every few seconds.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class HeartBit : public engine::Component {
public:
    // Set in the scene.
    glm::vec3 _ScaleMod{0.1f, 0.1f, 0.0f};
    float _Delay = 1.0f;     // seconds before the first beat
    float _Time = 1.0f;      // seconds of one beat
    float _Interval = 5.0f;  // seconds between beats

    void Beat();

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override { InvokeRepeating("Beat", _Delay, _Interval); }
    void OnDisable() override { CancelInvoke("Beat"); }
};
