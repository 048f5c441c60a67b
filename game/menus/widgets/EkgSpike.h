#pragma once
// The heart-monitor line: its material's "_Fill" grows to 1, then its "_MinX" follows to 1 and both start
// again from 0.
#include "engine/core/Component.h"

class EkgSpike : public engine::Component {
public:
    // Set in the scene.
    float _Speed = 1.0f;  // per second

    float fillRatio = 0.0f;
    float minX = 0.0f;

protected:
    void Update() override;
};
