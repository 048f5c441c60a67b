#pragma once
// Fades a scene's objects in one after another at their times from the start, fading out the one before;
// all of them fade out over a second when it starts.
#include <vector>

#include "engine/core/Component.h"
#include "game/race/TimedObject.h"

class ObjectFadeSequenceController : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;

    // Set in the scene.
    std::vector<TimedObject> objects;
    int index = 0;

    void SwitchCamera();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
};
