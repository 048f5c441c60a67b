#pragma once
// The texts of the menu's one-button popup; the menu fills and shows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class OneButtonPopupController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::TextMesh> button;
};
