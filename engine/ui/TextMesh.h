#pragma once
// A 3D text: a text block standing in the world, drawn by the camera that sees its layer. Most of the game's
// texts (scores, prices, labels of world-space buttons) are these.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class TextMesh : public Graphic {
public:
    // Set in the scene.
    std::string text;
    // A name of the font registry.
    std::string font;
    // World units per font pixel; 0 for fontSize takes the font's own size.
    float characterSize = 1.0f;
    int fontSize = 0;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    bool richText = true;
};

}  // namespace engine
