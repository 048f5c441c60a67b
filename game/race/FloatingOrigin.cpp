#include "game/race/FloatingOrigin.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "game/race/GameController.h"
#include "game/race/InverseChildPosition.h"
#include "game/race/MoveObject.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/input/OneWheelDrivingButton.h"

void FloatingOrigin::LateUpdate() {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    if (!car || step <= 0.0f) return;
    const float x = car->GetTransform().Position().x;
    if (x <= threshold) return;
    Shift(std::floor(x / step) * step);
}

void FloatingOrigin::Shift(float offset) {
    if (offset == 0.0f) return;
    const int scene = GetObject().SceneId();
    // The roots of this race scene: moving them moves everything under them. The interface stands apart
    // (its tweens hold positions of their own), and what is kept across scenes has no place on the road.
    std::vector<engine::Object*> roots;
    for (const auto& object : engine::Engine::Current().Objects()) {
        engine::Object& o = *object;
        if (o.IsDestroying() || o.GetTransform().Parent() || o.SceneId() != scene ||
            o.Layer() == engine::Layers::UI)
            continue;
        roots.push_back(&o);
    }
    for (engine::Object* root : roots) {
        engine::Transform& transform = root->GetTransform();
        glm::vec3 position = transform.LocalPosition();
        position.x -= offset;
        transform.SetLocalPosition(position);
    }
    // Positions the race keeps as numbers.
    if (GameController* race = GameController::instance) race->startPlayerCarPosition -= offset;
    OneWheelDrivingButton::s_LastPosition -= offset;
    for (MoveObject* mover : engine::FindObjectsOfType<MoveObject>(true))
        mover->startPosition.x -= offset;
    for (InverseChildPosition* keeper : engine::FindObjectsOfType<InverseChildPosition>(true))
        keeper->lastPos.x -= offset;
    shifted_ += offset;
}
