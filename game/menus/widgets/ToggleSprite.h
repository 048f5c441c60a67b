#pragma once
// Shows one of two sprites on its object, for an on/off state. SetActive may come before the object has its
// sprite renderer: it then takes effect on the first frame the renderer is known.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"

class ToggleSprite : public engine::Component {
public:
    // Set in the scene: sprite names.
    std::string _ActiveSprite;
    std::string _InactiveSprite;
    bool _IsActive = false;

    // Inverts the state and shows its sprite.
    void Toggle();
    // Shows the sprite of the given state once the renderer is known; the state itself stays.
    void SetActive(bool active);
    // Fetches the object's sprite renderer again.
    void SetRenderer();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override { SetRenderer(); }

private:
    engine::Routine ShowWhenReady(bool active);

    engine::Ref<engine::SpriteRenderer> renderer_;
};
