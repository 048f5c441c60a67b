#pragma once
// Turns the showroom by dragging across it: the rig follows the finger (a sixth of a degree per pixel) and,
// let go, keeps turning with the last frame's speed (at most 5 degrees a step), slowing by a tenth each
// step, until the automatic spin takes over again.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/menus/garage/RotateGarageCam.h"
#include "game/race/input/Touchable.h"

class GarageSlider : public Touchable {
public:
    // Set in the scene.
    engine::Ref<RotateGarageCam> rotateGarageCam;

    glm::vec2 touchVec{0.0f};
    bool move = false;
    float startX = 0.0f;

    void OnTouchDown(glm::vec2 touchPosition) override;
    void OnTouchDrag(glm::vec2 touchPosition) override;
    void OnTouchUp() override;

protected:
    void Update() override;

private:
    engine::Routine Inertia();
};
