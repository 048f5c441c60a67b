/*
 * Keeps a bar's value and size within 0..1; SetValue compares after clamping, so 1.5 on a bar
 * already at 1 raises nothing.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

namespace engine {

void Scrollbar::SetValue(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Raise(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
}

void Scrollbar::SetSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
}

}  // namespace engine
