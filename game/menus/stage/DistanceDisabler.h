#pragma once
// Map decorations that switch themselves off far from the view, so that the map costs only what is near the
// camera: a pin hides its parts and stops taking taps, a cloud hides its sprites. Each switches once when it
// crosses the distance (measured in the map's plane), not every frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/SpriteRenderer.h"

class DistanceDisabler : public engine::Component {
public:
    // Set in the scene: what stands for the view, and how far from it the object still shows.
    engine::Ref<engine::Object> player;
    float distanceComparer = 0.0f;

    // The parts are shown.
    bool isEnabled = true;

protected:
    void Update() override;
    virtual void Switch(bool shown) = 0;
};

class PinDisabler : public DistanceDisabler {
protected:
    void Awake() override;
    void Switch(bool shown) override;

private:
    std::vector<engine::Ref<engine::Object>> children_;
    engine::Ref<engine::BoxCollider> collider_;
};

class CloudDisabler : public DistanceDisabler {
protected:
    void Awake() override;
    void Switch(bool shown) override;

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
};
