#pragma once
// Lays out a text block in reference pixels (FontFaces::ReferencePixels per em): shapes each line with
// HarfBuzz, run by run in the face that has its characters, wraps at spaces (and between CJK characters)
// when given a width, and lines the lines up. The block's top left corner is at (0, 0), y up, so glyphs sit
// below it. Needs no GL context.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gl/FontFaces.h"
#include "engine/gl/RichText.h"
#include "engine/ui/TextAnchor.h"

struct hb_buffer_t;

namespace engine::gl {

struct PlacedGlyph {
    int face = 0;
    unsigned glyph = 0;
    // The glyph's origin on its baseline.
    glm::vec2 pen{0.0f};
    glm::vec4 tint{1.0f};
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};
    int lines = 0;
};

struct TextStyle {
    float lineSpacing = 1.0f;
    TextAlignment alignment = TextAlignment::Left;
    // <= 0: lines break only at line breaks.
    float wrapWidth = 0.0f;
};

class TextLayout {
public:
    explicit TextLayout(FontFaces& faces);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    TextBlock Lay(std::string_view font, const StyledText& text, const TextStyle& style);
    // Width and height of a plain text at `fontSize` (font units of the caller), wrapped at `wrapWidth`
    // in the same units: the measure the interface lays out with. Answers are remembered, as layouts ask
    // for the same texts frame after frame.
    glm::vec2 Measure(std::string_view font, std::string_view utf8, float fontSize, float wrapWidth);

    // Where the block's top left corner goes, relative to the anchor point, for a block of `size`.
    static glm::vec2 AnchorOffset(TextAnchor anchor, glm::vec2 size);

private:
    struct Shaped {
        int face = 0;
        unsigned glyph = 0;
        float advance = 0.0f;
        glm::vec2 offset{0.0f};
        std::size_t cluster = 0;
    };
    void Shape(const std::vector<int>& chain, const std::u32string& text, std::size_t begin, std::size_t end,
               std::vector<Shaped>& out);

    FontFaces& faces_;
    hb_buffer_t* buffer_;
    std::unordered_map<std::string, glm::vec2> measured_;
};

}  // namespace engine::gl
