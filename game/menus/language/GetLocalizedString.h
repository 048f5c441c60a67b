#pragma once
// Puts one text of the legacy table on the 3D text of its object, when created and, if asked, every time the
// object is shown again.
#include "engine/core/Component.h"
#include "game/menus/language/LocalizedString.h"

class GetLocalizedString : public engine::Component {
public:
    // Set in the scene.
    LocalizedString text = LocalizedString::logIn;
    bool initializeOnEnable = false;

protected:
    void Awake() override { Show(); }
    void OnEnable() override;

private:
    void Show();
    bool created_ = false;
};
