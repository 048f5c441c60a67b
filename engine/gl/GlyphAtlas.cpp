/*
 * Packs glyph images into one texture and keeps a copy of the texels in pixels_. Get looks a glyph
 * up by face and index; on a miss it rasterises the glyph, has Place find room and uploads just
 * that rectangle, with Resize called when Place finds none. New texels set dirty_, and Flush must
 * run before drawing to bring the mip levels up to date.
 */
#include "engine/gl/GlyphAtlas.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine::gl {

namespace {

// Empty texels around each image, so that smaller mip levels do not bleed neighbours in.
constexpr int kPadding = 4;
constexpr int kMaxSize = 4096;

}  // namespace

GlyphAtlas::GlyphAtlas(FontFaces& faces, int size) : faces_(faces), size_(size) {
    glGenTextures(1, &texture_);
    Resize(size_, false);
}

GlyphAtlas::~GlyphAtlas() {
    glDeleteTextures(1, &texture_);
}

// With keep, each row is copied to the same x and y in the larger image, so glyph texels and the
// open shelf stay valid, but texture coordinates change: texel 512 is 0.5 of 1024 and 0.25 of
// 2048. Without it the glyph map is emptied, which ends the references Get returned before.
void GlyphAtlas::Resize(int size, bool keep) {
    std::vector<std::uint8_t> next(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    if (keep) {
        for (int y = 0; y < size_; ++y)
            std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * size_, size_,
                        next.begin() + static_cast<std::ptrdiff_t>(y) * size);
    } else {
        glyphs_.clear();
        shelfY_ = 0;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    pixels_ = std::move(next);
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only level 0 is filled now; the mipmap filter needs the others, which Flush makes.
    dirty_ = true;
    ++generation_;
}

bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
    const glm::ivec2 padded = size + glm::ivec2(kPadding);
    if (padded.x > size_) return false;
    // Starts a new shelf below the tallest image of this one. At size 1024 with the cursor at
    // 1000, a glyph 30 wide needs 34 and moves down.
    if (cursorX_ + padded.x > size_) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + padded.y > size_) return false;
    at = {cursorX_ + kPadding / 2, shelfY_ + kPadding / 2};
    cursorX_ += padded.x;
    shelfHeight_ = std::max(shelfHeight_, padded.y);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int face, unsigned glyph) {
    const unsigned long long key = (static_cast<unsigned long long>(face) << 32) | glyph;
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    Glyph entry;
    FT_Face ft = faces_.GetFace(face).face;
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
        const FT_Bitmap& bitmap = ft->glyph->bitmap;
        const glm::ivec2 size(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
        entry.bearing = {static_cast<float>(ft->glyph->bitmap_left),
                         static_cast<float>(ft->glyph->bitmap_top)};
        if (size.x > 0 && size.y > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            glm::ivec2 at;
            // When there is no room, 2048 grows to 4096 with its glyphs kept, while 4096 stays
            // that size and is emptied.
            if (!Place(size, at)) {
                // Full: grow, or start over at the largest size.
                Resize(std::min(size_ * 2, kMaxSize), size_ < kMaxSize);
                // An image too large even now is stored with no size, so it is not rasterised
                // again at each request.
                if (!Place(size, at)) return glyphs_.emplace(key, entry).first->second;
            }
            for (int y = 0; y < size.y; ++y) {
                const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                std::copy_n(row, size.x,
                            pixels_.begin() + static_cast<std::ptrdiff_t>(at.y + y) * size_ + at.x);
            }
            glBindTexture(GL_TEXTURE_2D, texture_);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // The source rows lie a whole atlas width apart in pixels_, so GL has to step by that.
            // The setting is global, and uploads with packed rows need it back at 0.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, size_);
            glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE,
                            pixels_.data() + static_cast<std::ptrdiff_t>(at.y) * size_ + at.x);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            entry.texel = at;
            entry.size = size;
            dirty_ = true;
        }
    }
    return glyphs_.emplace(key, entry).first->second;
}

glm::vec4 GlyphAtlas::UvRect(const Glyph& glyph) const {
    const float s = static_cast<float>(size_);
    return {static_cast<float>(glyph.texel.x) / s, static_cast<float>(glyph.texel.y) / s,
            static_cast<float>(glyph.texel.x + glyph.size.x) / s,
            static_cast<float>(glyph.texel.y + glyph.size.y) / s};
}

void GlyphAtlas::Flush() {
    if (!dirty_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
}

}  // namespace engine::gl
