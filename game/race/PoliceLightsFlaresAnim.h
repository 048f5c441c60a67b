#pragma once
// The police car's flashing light flares: red and blue pulse in opposite phase with the scene's clock.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class PoliceLightsFlaresAnim : public engine::Component {
public:
    std::shared_ptr<engine::Material> policeRed;
    std::shared_ptr<engine::Material> policeBlue;
    float redAlpha = 0.5f;
    float blueAlpha = 0.5f;

protected:
    void Update() override;
};
