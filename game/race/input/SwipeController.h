#pragma once
// The swipe pad: the player's steering value follows how far the finger slid sideways from where it went
// down, full steering at a fifth of the pad's width; released, the car straightens. Never steers further
// into a barrier the car rubs.
#include "game/race/input/Multitouchable.h"

class SwipeController : public Multitouchable {
public:
    bool enable = true;
    // World x where the finger went down.
    float xStartPos = 0.0f;
    // World distance that steers fully; a fifth of the pad's collider width.
    float maxDistance = 0.0f;

    void OnTouchDown(glm::vec3 touchPosition) override;
    void OnTouchDrag(glm::vec3 touchPosition) override;
    void OnTouchUp() override;

protected:
    void Start() override;

private:
    static float WorldX(glm::vec3 touchPosition);
};
