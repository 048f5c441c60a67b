#pragma once
// The headlight flare in front of the player's car: follows the car body sideways, leans against its roll,
// and dims as the car turns left.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class XPosChanger : public engine::Component {
public:
    engine::Ref<engine::Object> xTarget;
    std::shared_ptr<engine::Material> lightMaterial;
    std::string tintColorId = "_TintColor";

protected:
    void Update() override;
};
