#pragma once
// A bay beside the road: flags while the player's car is inside its trigger. Nothing reads the flag; the
// car's restart clears it.
#include "engine/core/Component.h"

class BayController : public engine::Component {
public:
    static inline bool s_InBay = false;

protected:
    void Start() override { s_InBay = false; }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
