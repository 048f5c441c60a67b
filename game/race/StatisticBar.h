#pragma once
// A percent bar: the bar is as wide as the given share of its full-width reference, and its optional text
// shows the whole percent. Used by the race and the menus.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

class StatisticBar : public engine::Component {
public:
    // Set in the scene: the bar, the full-width reference (same sprite; its x scale is the full width) and
    // the percent text (may be absent).
    engine::Ref<engine::SpriteRenderer> progressBar;
    engine::Ref<engine::SpriteRenderer> test;
    engine::Ref<engine::TextMesh> value;

    // currentValue 0..1.
    void SetValue(float currentValue);
};
