#pragma once
// The location choice before a race: four locations in the "maps" table's order; a location with a price is
// bought once with soft currency and stays bought (stored under the location's name).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class SceneButton;

class SceneSelectController : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::Ref<SceneButton>> sceneButtons;
    engine::Ref<engine::Object> cashBonus;
    engine::Ref<SceneButton> sceneToBuy;

    void SelectScene(SceneButton& button);
    void BuyScene(SceneButton& button);
    void BuyScene();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void OnEnable() override;
};
