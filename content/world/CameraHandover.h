#pragma once
// Lets the race camera's rig take over from a simpler follower on the same camera once the race controller
// has given the rig its car: from then on the follower is switched off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/race/CarCamera.h"

namespace content {

class CameraHandover : public engine::Component {
public:
    engine::Ref<CarCamera> rig;
    engine::Ref<engine::Component> follower;

protected:
    void Update() override {
        const CarCamera* camera = rig.Get();
        engine::Component* other = follower.Get();
        if (camera && camera->targetTrans && other && other->Enabled()) other->SetEnabled(false);
    }
};

}  // namespace content
