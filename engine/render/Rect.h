#pragma once
// A rectangle from its lower left corner: viewport rectangles (0..1 of the screen) and pixel rectangles.
namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
