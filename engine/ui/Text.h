#pragma once
// A canvas text: a text block laid out in its element's rectangle (see RectTransform), with a font by name,
// a size in canvas units, a colour and an alignment within the rectangle.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
public:
    // Set in the scene.
    std::string text;
    std::string font;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    bool OnCanvas() const override { return true; }
    // The block's size when wrapped at `width` (no wrapping at width <= 0), by the font registry's measure.
    glm::vec2 PreferredSize(float width) const;
    // Wrapped at the width of its own rectangle.
    glm::vec2 PreferredSize() const;
};

}  // namespace engine
