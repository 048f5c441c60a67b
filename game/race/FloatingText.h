#pragma once
// A "+ N" text that rises from where it was spawned and fades out in the second half of its life, then
// removes itself. A pause hides it for good.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"

class FloatingText : public engine::Component {
public:
    // Set in the template.
    float speed = 60.0f;    // world units per second upward
    float timeLife = 1.0f;  // seconds
    engine::Ref<engine::TextMesh> textMesh;

    // Seconds left to live.
    float time = 0.0f;
    // Every graphic of the text, gathered when it starts.
    std::vector<engine::Ref<engine::Graphic>> renderers;
    engine::Color _Color{1.0f};

    void SetColor(const engine::Color& color) { _Color = color; }

protected:
    void Start() override;
    void Update() override;
};
