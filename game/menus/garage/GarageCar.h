#pragma once
// The showroom model of one car, loaded from "Garage/" + the car's name: its body renderer, which takes the
// paint, and its four wheels (front left, front right, back left, back right).
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"

class GarageCar : public engine::Component {
public:
    // Set in the template.
    engine::Ref<engine::MeshRenderer> renderer;
    std::array<engine::Ref<engine::Object>, 4> tears;
    // The paint of a special model cannot be changed.
    bool special = false;

    // Paints the body, unless the model is special.
    void Paint(const engine::Color& color, const engine::Color& specular);
    // The decal's texture on the body, and its tint.
    void Decal(const std::string& texture);
    void DecalTint(const engine::Color& tint);
};
