#pragma once
// "Explosion", the object template a player car sets as its `explosive`: a fireball and a ring of smoke
// puffs that swell and fade over a second and a half at the crash, then the object removes itself.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"

namespace content {

inline constexpr const char* kExplosionPath = "Explosion";

// Grows its object from `startScale` to `endScale` while its materials fade from their colour to clear.
class ExplosionBurst : public engine::Component {
public:
    float lifeSeconds = 1.5f;
    float startScale = 0.4f;
    float endScale = 2.6f;
    std::vector<std::shared_ptr<engine::Material>> fading;

    float Age() const { return age_; }

protected:
    void Update() override;

private:
    float age_ = 0.0f;
    std::vector<engine::Color> colors_;
};

engine::PrefabRef MakeExplosion();

}  // namespace content
