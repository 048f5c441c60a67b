#pragma once
// The shine that sweeps over the free-reward slider: it runs the material's "_Progress" from 1.4 down to 0
// over `shineTime`, parks it at -0.4, and repeats three seconds later unless `stop` is set.
#include "engine/core/Component.h"

class ShineAdButton : public engine::Component {
public:
    // Set in the scene.
    float shineTime = 0.8f;
    bool stop = false;

    bool started = false;
    float val = -0.4f;

    void StartShining();
    void StopShining();

    const engine::MethodTable& Methods() const override;

private:
    engine::Routine StartShiningCoroutine();
    void SetProgress(float progress);
};
