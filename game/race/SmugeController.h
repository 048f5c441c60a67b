#pragma once
// A smudge that plays once through a 4 x 4 sprite sheet on its material's main texture, one cell per frame,
// and then destroys its object.
#include "engine/core/Component.h"

class SmugeController : public engine::Component {
public:
    // Set in the scene: seconds to the next cell and the sheet offset of the current cell.
    float time = 0.1f;
    float x = 0.5f;
    float y = 0.75f;
    int i = 0;

    // Steps through the rows from the top; nothing in the game starts it.
    engine::Routine ToggleSmuge();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowCell();
};
