#pragma once
// The in-race camera button's action: the button calls ChangeCamPerspective by name to toggle between the
// chase and the cockpit view.
#include "engine/core/Component.h"

class ChangeCamera : public engine::Component {
public:
    void ChangeCamPerspective();

    const engine::MethodTable& Methods() const override;
};
