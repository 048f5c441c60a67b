#pragma once
// One mission line of a story stage: its icon, its name, the progress "value/condition" and a tick once it
// is done. Used by the race and the menus.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

class MissionUI : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> _Name;
    engine::Ref<engine::TextMesh> _Progress;
    engine::Ref<engine::Object> _Tick;
    engine::Ref<engine::SpriteRenderer> _Sprite;

    // An empty sprite name keeps the icon.
    void Set(const std::string& name, int condition, int value, const std::string& sp2 = {});
    // Condition and value are rounded to whole numbers, halves to the even neighbour.
    void Set(const std::string& name, float condition, float value, const std::string& sp2 = {});
    void SetProgess(int value, int condition);
};
