#pragma once
// A row of tab texts with a selector: activating a tab moves the selector onto its text and recolours the
// old and the new tab.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/TextMesh.h"

class Tabs : public engine::Component {
public:
    // Set in the scene.
    engine::Color _ActiveTabColor{1.0f};
    engine::Color _InactiveTabColor{1.0f};
    std::vector<engine::Ref<engine::TextMesh>> _TabTexts;
    engine::Ref<engine::Object> _Selector;
    int _LastActive = 0;

    // Nothing for the active tab or an index outside the tabs.
    void Activate(int index);
};
