#pragma once
// One of the two on-screen steering buttons: while held it turns the player's steering value toward its
// side at _Mod per second; released, the car straightens. Never steers further into a barrier the car rubs.
#include "game/race/input/Multitouchable.h"

class TurnButton : public Multitouchable {
public:
    enum TurnSide : int { left = 0, right = 1 };

    // Set in the scene.
    TurnSide turnSide = left;
    // Change of the steering value per second.
    float _Mod = 1.3f;
    float value = 0.0f;
    bool buttonPressed = false;

    void OnTouchDown(glm::vec3 touchPosition) override;
    void OnTouchUp() override;

protected:
    void Update() override;
};
