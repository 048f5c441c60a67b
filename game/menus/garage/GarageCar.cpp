#include "game/menus/garage/GarageCar.h"

void GarageCar::Paint(const engine::Color& color) {
    if (special || !renderer) return;
    if (engine::Material* material = renderer->GetMaterial()) material->SetColor("_Color", color);
}
