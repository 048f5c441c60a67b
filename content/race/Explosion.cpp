/*
 * Plays the crash explosion and builds its template. The builder makes a fireball, a core and a
 * ring of smoke, then hands their three materials to an ExplosionBurst, which scales the root,
 * fades those materials and finally destroys the object.
 */
#include "content/race/Explosion.h"

#include <algorithm>
#include <string>

#include "content/race/RaceLook.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Layers.h"

namespace content {

void ExplosionBurst::Update() {
    // The starting colours are saved before the first fade, once `fading` has been filled. Fading
    // from the current colour instead would multiply the alpha down again on each frame.
    if (colors_.empty())
        for (const auto& material : fading)
            colors_.push_back(material->GetColor("_Color"));
    age_ += engine::Time::DeltaTime();
    // With the default values, at 0.75 s t is 0.5 and `grown` is 0.75, so the scale is already 0.4
    // + 2.2 * 0.75 = 2.05 while the alpha is only halved. lifeSeconds must be above zero.
    const float t = std::clamp(age_ / lifeSeconds, 0.0f, 1.0f);
    // Fast at first, as a blast is, then slowing.
    const float grown = 1.0f - (1.0f - t) * (1.0f - t);
    GetTransform().SetLocalScale(glm::vec3(startScale + (endScale - startScale) * grown));
    for (std::size_t i = 0; i < fading.size(); ++i) {
        engine::Color color = colors_[i];
        color.a *= 1.0f - t;
        fading[i]->SetColor("_Color", color);
    }
    if (t >= 1.0f) engine::Destroy(&GetObject());
}

engine::PrefabRef MakeExplosion() {
    return engine::MakePrefab(kExplosionPath, [](engine::Object& root) {
        root.SetLayer(engine::Layers::Cars);
        auto& burst = root.AddComponent<ExplosionBurst>();
        // Each explosion fades its own materials, so two at once do not share a fade.
        const auto fire = BlendedMaterial({1.0f, 0.55f, 0.1f, 0.95f});
        const auto core = BlendedMaterial({1.0f, 0.95f, 0.6f, 1.0f});
        const auto smoke = BlendedMaterial({0.2f, 0.2f, 0.2f, 0.7f});
        AddBox(root, "Fireball", {1.6f, 1.4f, 1.6f}, {}, fire);
        AddBox(root, "Core", {0.8f, 0.8f, 0.8f}, {0.0f, 0.1f, 0.0f}, core);
        for (int i = 0; i < 6; ++i) {
            const float angle = glm::radians(60.0f * static_cast<float>(i));
            AddBox(root, "Puff" + std::to_string(i), {0.7f, 0.7f, 0.7f},
                   {std::cos(angle) * 1.1f, 0.5f + 0.15f * static_cast<float>(i % 3), std::sin(angle) * 1.1f},
                   smoke);
        }
        burst.fading = {fire, core, smoke};
    });
}

}  // namespace content
