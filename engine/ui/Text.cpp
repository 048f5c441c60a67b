/*
 * Measures a text block through the font registry, then scales the whole measured height by the
 * line spacing.
 */
#include "engine/ui/Text.h"

#include "engine/core/Object.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 Text::PreferredSize(float width) const {
    glm::vec2 size = FontRegistry::MeasureText(font, text, static_cast<float>(fontSize), width);
    size.y *= lineSpacing;
    return size;
}

glm::vec2 Text::PreferredSize() const {
    const auto* rect = GetObject().GetComponent<RectTransform>();
    // Without a rectangle the width is 0, which means no wrapping.
    return PreferredSize(rect ? rect->Size().x : 0.0f);
}

}  // namespace engine
