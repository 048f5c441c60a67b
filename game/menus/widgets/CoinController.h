#pragma once
// A spinning coin of the result window: it steps through the frames of its sprite strip (a texture offset)
// every few frames, hides itself after `count` turns and starts the next coin of its chain four steps in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CoinController : public engine::Component {
public:
    // Set in the scene.
    int frameCount = 16;
    int count = 1;
    int framePeriod = 4;
    engine::Ref<CoinController> coin;

    int counter = 0;
    int framePeriodCurrent = 0;
    bool animate = false;
    float delta = 0.0f;

    // Shows the coin from the strip's first frame; the step counter runs on.
    void StartAnimation();
    void StopAnimation();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetOffsetX(float x);
};
