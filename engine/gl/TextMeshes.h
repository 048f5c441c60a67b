#pragma once
// The drawable geometry of the game's texts: 3D texts (TextMesh) in their object's space, canvas texts in
// their element's rectangle. Each text's quads are built from the glyph atlas once and rebuilt only when its
// text, style, rectangle or the atlas changes. Draw with the atlas bound as a coverage texture.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/gl/GlyphAtlas.h"
#include "engine/gl/GpuMesh.h"
#include "engine/gl/TextLayout.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace engine::gl {

class TextMeshes {
public:
    TextMeshes(TextLayout& layout, GlyphAtlas& atlas);

    // A text's quads and the rectangle they cover in its own space (z = 0).
    struct Shown {
        const GpuMesh* mesh = nullptr;
        glm::vec2 lo{0.0f};
        glm::vec2 hi{0.0f};
    };
    // Null when there is nothing to draw.
    const Shown* Get(const TextMesh& text);
    const Shown* Get(const Text& text, const Rect& rect);
    void Prune(std::uint64_t frame, std::uint64_t idleFrames = 120);

    // Appends the quads of a block laid out with TextLayout: `scale` units per reference pixel, the
    // block's top left corner at `origin`.
    void AppendQuads(const TextBlock& block, float scale, glm::vec2 origin, std::vector<Vertex>& vertices,
                     std::vector<std::uint32_t>& indices);

private:
    struct Entry {
        Ref<Graphic> owner;
        std::string key;
        std::uint64_t generation = 0;
        std::uint64_t lastUsed = 0;
        std::unique_ptr<GpuMeshRing> meshes;
        Shown shown;
        bool empty = true;
    };
    const Shown* Build(const Graphic& owner, std::string key, const std::string& text, bool rich,
                       const std::string& font, float scale, const TextStyle& style, TextAnchor anchor,
                       const Rect* rect);

    TextLayout& layout_;
    GlyphAtlas& atlas_;
    std::unordered_map<const Graphic*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine::gl
