#pragma once
// A canvas image: a sprite by name in its element's rectangle, tinted by its colour. A filled image shows
// only `fillAmount` of itself, cut along its fill method (progress bars, timers).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // Set in the scene.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Which edge or corner the fill starts from (0: left, bottom or the first corner).
    int fillOrigin = 0;
    bool fillClockwise = true;

    bool OnCanvas() const override { return true; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
