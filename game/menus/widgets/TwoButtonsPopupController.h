#pragma once
// The texts and buttons of the menu's two-button popup; the menu fills and shows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class TwoButtonsPopupController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::TextMesh> left;
    engine::Ref<engine::TextMesh> right;
    engine::Ref<engine::Object> normalButton;
    engine::Ref<engine::Object> gpsButton;
};
