/*
 * Writes paint and decal values into the body renderer's material, fetched anew on each call;
 * without a renderer or material the calls do nothing.
 */
#include "game/menus/garage/GarageCar.h"

#include <memory>

#include "engine/render/Texture.h"

void GarageCar::Paint(const engine::Color& color, const engine::Color& specular) {
    if (special || !renderer) return;
    if (engine::Material* material = renderer->GetMaterial()) {
        material->SetColor("_Color", color);
        material->SetColor("_SpecularColor", specular);
    }
}

// Special models take decals too: the flag is tested in Paint alone. The new texture object is
// given just its name here.
void GarageCar::Decal(const std::string& texture) {
    if (!renderer) return;
    engine::Material* material = renderer->GetMaterial();
    if (!material) return;
    auto decal = std::make_shared<engine::Texture>();
    decal->name = texture;
    material->SetTexture("_DecalTex", decal);
}

void GarageCar::DecalTint(const engine::Color& tint) {
    if (!renderer) return;
    if (engine::Material* material = renderer->GetMaterial()) material->SetColor("_DecalColor", tint);
}
