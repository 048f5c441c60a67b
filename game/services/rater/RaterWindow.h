#pragma once
// The first version of the rating window (rate high, rate low, later), kept for scenes that still carry it;
// the game shows RaterWindowNew.
#include "engine/core/Component.h"

class RaterWindow : public engine::Component {
public:
    void RateHigh();
    void RateLow();
    void RateLater();
    void ShowThanks();

    const engine::MethodTable& Methods() const override;
};
