#pragma once
// One piece of the endless road: its road renderer gives its length, and when the player's car enters its
// trigger it asks its generator to move the chain on. Sits on a root object, with the trigger, so that the
// trigger's calls reach it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class RoadGenerator;

class RoadBlock : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<RoadGenerator> roadGenerator;
    engine::Ref<engine::MeshRenderer> road;
    bool crossRoad = false;
    // It left the chain under the car; cleared when it is appended again.
    bool switching = false;

    // Length along x of the road renderer's world bounds; 0 without one.
    float GetSize() const;
    void ResetSwitching() { switching = false; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
