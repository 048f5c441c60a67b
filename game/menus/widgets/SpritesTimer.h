#pragma once
// The race clock's sprite, red or green.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"

class SpritesTimer : public engine::Component {
public:
    // Set in the scene.
    std::string red;
    std::string green;
    engine::Ref<engine::SpriteRenderer> renderer;

    void ChangeToRed() { Show(red); }
    void ChangeToGreen() { Show(green); }

private:
    void Show(const std::string& sprite) {
        if (engine::SpriteRenderer* r = renderer.Get(); r && r->sprite != sprite) r->sprite = sprite;
    }
};
