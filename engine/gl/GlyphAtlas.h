#pragma once
// Glyph images in one GL texture (one channel of coverage), rasterised by FreeType at the reference size on
// first use and packed in shelves. When the texture fills it doubles (up to 4096 square) keeping what it
// holds; past that it starts over. Either way its generation changes, so texts built from it rebuild.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/gl/FontFaces.h"

namespace engine::gl {

class GlyphAtlas {
public:
    struct Glyph {
        // Texels of the image in the atlas; empty for a glyph without pixels (a space).
        glm::ivec2 texel{0};
        glm::ivec2 size{0};
        // From the pen on the baseline to the image's top left corner, reference pixels, y up.
        glm::vec2 bearing{0.0f};
    };

    explicit GlyphAtlas(FontFaces& faces, int size = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph& Get(int face, unsigned glyph);
    // Texture coordinates of a glyph's corners (v grows downward through the image rows).
    glm::vec4 UvRect(const Glyph& glyph) const;

    // Makes the mipmaps of what was added since the last call; once a frame before drawing texts.
    void Flush();
    GLuint Texture() const { return texture_; }
    int Size() const { return size_; }
    std::uint64_t Generation() const { return generation_; }
    std::size_t GlyphCount() const { return glyphs_.size(); }

private:
    bool Place(glm::ivec2 size, glm::ivec2& at);
    void Resize(int size, bool keep);

    FontFaces& faces_;
    GLuint texture_ = 0;
    int size_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<unsigned long long, Glyph> glyphs_;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
    std::uint64_t generation_ = 1;
    bool dirty_ = false;
};

}  // namespace engine::gl
