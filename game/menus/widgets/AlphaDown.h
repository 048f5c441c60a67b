#pragma once
// Fades its renderer's material out, from full to none in half a second, and leaves it at none.
#include "engine/core/Component.h"

class AlphaDown : public engine::Component {
protected:
    void Update() override;
};
