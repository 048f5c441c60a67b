#pragma once
// Where a text block sits relative to its position (anchor) and how its lines line up (alignment).
namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextAlignment { Left, Center, Right };

}  // namespace engine
