#pragma once
// Keeps the stage map's land cheap to draw: each stretch of the map (a location) has its ground twice, whole
// and without the patches of the stretch's plain colour. The stretch under the view's centre shows the light
// one and the map camera clears the screen to its plain colour, so most of the screen costs only the clear;
// every other stretch shows whole, so what the view sees of them is the same either way.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"

class MapGround : public engine::Component {
public:
    struct Stretch {
        // Where the stretch starts (world x); the first starts at the map's left end.
        float fromX = 0.0f;
        engine::Ref<engine::Object> whole;
        engine::Ref<engine::Object> light;
        engine::Color plain;
    };

    // Set in the scene: the map's camera and the stretches from left to right.
    engine::Ref<engine::Camera> camera;
    std::vector<Stretch> stretches;

    // The stretch shown light, -1 before the first frame.
    int Current() const { return current_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show(int stretch);

    int current_ = -1;
};
