#pragma once
// Shows a scene's objects one after another at their times from the start, hiding the one before.
#include <vector>

#include "engine/core/Component.h"
#include "game/race/TimedObject.h"

class ObjectSequenceController : public engine::Component {
public:
    // Set in the scene.
    std::vector<TimedObject> objects;
    int index = 0;

    void SwitchCamera();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
};
