#pragma once
// Keeps another object level with this one along x.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SetXPos : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Object> posToChange;

protected:
    void Update() override;
};
