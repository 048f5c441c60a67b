#pragma once
// A scroll bar: a handle whose position (value) and length (size) are fractions 0..1 of the bar. A scroll
// view linked to it keeps both in step; a bar alone also serves as a progress bar.
#include "engine/core/Event.h"
#include "engine/ui/Widget.h"

namespace engine {

class Scrollbar : public Widget {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Set in the scene.
    Direction direction = Direction::LeftToRight;

    float Value() const { return value_; }
    // Clamped to 0..1; raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return size_; }
    // Clamped to 0..1.
    void SetSize(float size);

    Event<float> onValueChanged;

private:
    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace engine
