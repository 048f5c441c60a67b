#pragma once
// Moves an interface element sideways once, when it is created, so that screens wider than the design's
// 16:9 keep it at the same distance from their edge (Relative) or at the same share of the width
// (Proportional); then it removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class UIFloatingElement : public engine::Component {
public:
    enum Side : int { Left = 0, Right = 1 };
    enum Type : int { Relative = 0, Proportional = 1 };

    // Set in the scene. The camera defaults to the main camera.
    engine::Ref<engine::Camera> cam;
    Side side = Left;
    Type type = Relative;
    // Long over short screen side the layout was made for.
    float designLimit = 1.7777f;

    // Long screen side over short screen side.
    static float UIRange();

protected:
    void Awake() override;
};
