#pragma once
// Tints its object's sprite with one of two colours, for an on/off state.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/SpriteRenderer.h"

class ToggleColor : public engine::Component {
public:
    // Set in the scene.
    engine::Color _ActiveColor{1.0f};
    engine::Color _InactiveColor{1.0f};
    bool _IsActive = false;

    // Inverts the state and shows its colour.
    void Toggle();
    // Shows the colour of the given state; the state itself stays.
    void SetActive(bool active);
    // The active colour when true, white when false.
    void SetColor(bool moreThaneOne);
    // Fetches the object's sprite renderer again.
    void SetRenderer();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override { SetRenderer(); }

private:
    void Tint(const engine::Color& color);

    engine::Ref<engine::SpriteRenderer> renderer_;
};
