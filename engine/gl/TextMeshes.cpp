/*
 * Keeps a mesh for each text, found by the address of its Graphic. Both Get methods work out a
 * scale and a style, write all that shapes the result into a key, and pass them to Build. Build
 * returns the stored mesh while key and atlas generation match; otherwise it lays the text out,
 * makes quads through AppendQuads and refills the mesh. Prune sets the frame number that Build
 * stamps on entries, so entries age only through its calls.
 */
#include "engine/gl/TextMeshes.h"

namespace engine::gl {

namespace {

// Takes the column out of the anchor: value 5 leaves 2, so its lines are aligned right.
TextAlignment ColumnOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 1:
            return TextAlignment::Center;
        case 2:
            return TextAlignment::Right;
        default:
            return TextAlignment::Left;
    }
}

}  // namespace

TextMeshes::TextMeshes(TextLayout& layout, GlyphAtlas& atlas) : layout_(layout), atlas_(atlas) {}

// Fetching a glyph may change the atlas generation and make coordinates already written stale. A
// caller must compare the generation before and after, as Build does, and start again with cleared
// vectors.
void TextMeshes::AppendQuads(const TextBlock& block, float scale, glm::vec2 origin,
                             std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    for (const PlacedGlyph& placed : block.glyphs) {
        const GlyphAtlas::Glyph glyph = atlas_.Get(placed.face, placed.glyph);
        if (glyph.size.x <= 0) continue;
        const glm::vec4 uv = atlas_.UvRect(glyph);
        // The bearing leads from the pen to the picture's top left corner, and the picture hangs
        // down from there. Pen (10, -40), bearing (2, 30), size 20 by 32, scale 0.5 and origin 0
        // give corners (6, -21) and (16, -5).
        const glm::vec2 topLeft = placed.pen + glyph.bearing;
        const glm::vec2 lo =
            origin + glm::vec2(topLeft.x, topLeft.y - static_cast<float>(glyph.size.y)) * scale;
        const glm::vec2 hi =
            origin + glm::vec2(topLeft.x + static_cast<float>(glyph.size.x), topLeft.y) * scale;
        // Taken before the four vertices are added, so the indices fit behind whatever the vectors
        // already hold: a second quad uses 4 to 7.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // Clockwise seen from the front (-z), as the engine's quads are.
        vertices.push_back({{lo.x, lo.y, 0.0f}, {0, 0, -1}, {uv.x, uv.w}, placed.tint});
        vertices.push_back({{lo.x, hi.y, 0.0f}, {0, 0, -1}, {uv.x, uv.y}, placed.tint});
        vertices.push_back({{hi.x, hi.y, 0.0f}, {0, 0, -1}, {uv.z, uv.y}, placed.tint});
        vertices.push_back({{hi.x, lo.y, 0.0f}, {0, 0, -1}, {uv.z, uv.w}, placed.tint});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
    }
}

const TextMeshes::Shown* TextMeshes::Get(const TextMesh& text) {
    const float fontSize = static_cast<float>(text.fontSize > 0 ? text.fontSize : FontFaces::DefaultFontSize);
    const float scale = text.characterSize * fontSize / static_cast<float>(FontFaces::ReferencePixels);
    std::string key = text.text;
    // A field that affects the quads but is missing here would leave the old mesh on screen after
    // it changes. characterSize is covered by the scale.
    key += '\x1f' + text.font + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(scale) + '\x1f' +
           std::to_string(text.lineSpacing) + '\x1f' + std::to_string(static_cast<int>(text.anchor)) +
           std::to_string(static_cast<int>(text.alignment)) + (text.richText ? "r" : "p");
    // The wrap width stays 0, so a 3D text breaks only at its own newlines.
    TextStyle style;
    style.lineSpacing = text.lineSpacing;
    style.alignment = text.alignment;
    return Build(text, std::move(key), text.text, text.richText, text.font, scale, style, text.anchor,
                 nullptr);
}

const TextMeshes::Shown* TextMeshes::Get(const Text& text, const Rect& rect) {
    const float fontSize = static_cast<float>(text.fontSize > 0 ? text.fontSize : FontFaces::DefaultFontSize);
    const float scale = fontSize / static_cast<float>(FontFaces::ReferencePixels);
    std::string key = text.text;
    // The rectangle's position counts as well as its size, because the vertices are placed inside
    // it: moving the element rebuilds its mesh.
    key += '\x1f' + text.font + '\x1f' + std::to_string(fontSize) + '\x1f' +
           std::to_string(text.lineSpacing) + '\x1f' + std::to_string(static_cast<int>(text.alignment)) +
           (text.richText ? "r" : "p") + std::to_string(rect.x) + ',' + std::to_string(rect.y) + ',' +
           std::to_string(rect.width) + ',' + std::to_string(rect.height);
    TextStyle style;
    style.lineSpacing = text.lineSpacing;
    // One field serves twice here: its column aligns the lines within the block, and the whole
    // anchor places the block in the rectangle.
    style.alignment = ColumnOf(text.alignment);
    style.wrapWidth = rect.width > 0.0f ? rect.width / scale : 0.0f;
    return Build(text, std::move(key), text.text, text.richText, text.font, scale, style, text.alignment,
                 &rect);
}

// The returned pointer leads into the entry. It holds until Prune drops that entry, and a later
// Get for the same text may change what it shows.
const TextMeshes::Shown* TextMeshes::Build(const Graphic& owner, std::string key, const std::string& text,
                                           bool rich, const std::string& font, float scale,
                                           const TextStyle& style, TextAnchor anchor, const Rect* rect) {
    Entry& entry = entries_[&owner];
    entry.lastUsed = frame_;
    // An address can pass to a new object, so the stored Ref must still lead to this owner before
    // the entry is trusted.
    if (entry.owner.Get() == &owner && entry.key == key && entry.generation == atlas_.Generation())
        return entry.empty ? nullptr : &entry.shown;

    const TextBlock block = layout_.Lay(font, ParseRichText(text, rich), style);
    const glm::vec2 size = block.size * scale;
    glm::vec2 origin;
    if (rect) {
        // The block sits in the rectangle the way the alignment puts it.
        const int column = static_cast<int>(anchor) % 3;
        const int row = static_cast<int>(anchor) / 3;
        // A block of 80 by 20 in a 200 by 100 rectangle at (0, 0), anchor value 4, gets its top
        // left corner at (60, 60), which leaves 40 above and below.
        origin.x = rect->x + (rect->width - size.x) * 0.5f * static_cast<float>(column);
        origin.y = rect->y + rect->height - (rect->height - size.y) * 0.5f * static_cast<float>(row);
    } else {
        origin = TextLayout::AnchorOffset(anchor, size);
    }
    // Adding glyphs may grow the atlas, which moves every texture coordinate: then build once more (the
    // glyphs are all in by then).
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read before the glyphs are fetched, to show whether fetching them changed the atlas. The
        // layout itself does not depend on the atlas and stays outside the loop.
        const std::uint64_t generation = atlas_.Generation();
        vertices_.clear();
        indices_.clear();
        AppendQuads(block, scale, origin, vertices_, indices_);
        if (generation == atlas_.Generation()) break;
    }
    // A text that changes (the score) refills buffers it drew from frames ago instead of making new ones.
    if (!entry.meshes) entry.meshes = std::make_unique<GpuMeshRing>();
    entry.shown.mesh = &entry.meshes->Fill(vertices_, indices_);
    entry.shown.lo = glm::vec2(0.0f);
    entry.shown.hi = glm::vec2(0.0f);
    if (!vertices_.empty()) {
        // Starts from a real vertex, as starting from zero would stretch the bounds to the origin.
        entry.shown.lo = entry.shown.hi = glm::vec2(vertices_.front().position);
        for (const Vertex& v : vertices_) {
            entry.shown.lo = glm::min(entry.shown.lo, glm::vec2(v.position));
            entry.shown.hi = glm::max(entry.shown.hi, glm::vec2(v.position));
        }
    }
    entry.owner = const_cast<Graphic*>(&owner);
    entry.key = std::move(key);
    entry.generation = atlas_.Generation();
    // Remembered so that a text without visible glyphs is not laid out again on each call.
    entry.empty = indices_.empty();
    return entry.empty ? nullptr : &entry.shown;
}

// The difference is unsigned, so frame numbers must not run backwards: an entry would then look
// hugely old. With the default of 120, a text last used in frame 100 stays through 220 and goes at
// 221.
void TextMeshes::Prune(std::uint64_t frame, std::uint64_t idleFrames) {
    frame_ = frame;
    std::erase_if(entries_, [&](const auto& item) {
        return !item.second.owner || frame - item.second.lastUsed > idleFrames;
    });
}

}  // namespace engine::gl
