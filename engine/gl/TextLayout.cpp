/*
 * Turns styled text into glyphs with pen positions, working in reference pixels. Lay cuts the text
 * at newlines, has Shape turn each piece into glyphs with advances, wraps those glyphs into lines,
 * then places the lines once the widest is known. Each shaped glyph keeps the index of its source
 * character, which is how the later steps find spaces and tints. Measure runs the same layout for
 * its size alone and keeps the answers. Shape reuses one HarfBuzz buffer, so two layouts must not
 * run at once on one object.
 */
#include "engine/gl/TextLayout.h"

#include <algorithm>

#include <hb.h>

namespace engine::gl {

namespace {

// Lay never starts a new line because of one of these characters, and leaves them out of the
// placed glyphs while still counting their advance.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

// Only a reference to the faces is kept, so they must outlive this object.
TextLayout::TextLayout(FontFaces& faces) : faces_(faces), buffer_(hb_buffer_create()) {}

TextLayout::~TextLayout() {
    hb_buffer_destroy(buffer_);
}

// Appends to `out` without clearing it. Each run takes the face of its first character and at
// least that one character, so the loop moves on whatever FaceFor answers.
void TextLayout::Shape(const std::vector<int>& chain, const std::u32string& text, std::size_t begin,
                       std::size_t end, std::vector<Shaped>& out) {
    std::size_t runStart = begin;
    while (runStart < end) {
        const int face = faces_.FaceFor(chain, text[runStart]);
        std::size_t runEnd = runStart + 1;
        // Spaces stay in the run they are in, so a line of one script is shaped as one piece.
        while (runEnd < end && (IsSpace(text[runEnd]) || faces_.FaceFor(chain, text[runEnd]) == face))
            ++runEnd;
        hb_buffer_clear_contents(buffer_);
        // The whole text goes in with the run marked by offset and length, so clusters come back
        // as indices into the full text, not into the run, and the shaper sees the neighbouring
        // characters as context.
        hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(text.data()),
                            static_cast<int>(text.size()), static_cast<unsigned>(runStart),
                            static_cast<int>(runEnd - runStart));
        // Clearing the buffer also dropped the script and direction of the last run. They are
        // guessed anew from the added text, and must be set before hb_shape.
        hb_buffer_guess_segment_properties(buffer_);
        hb_shape(faces_.GetFace(face).shaper, buffer_, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
        for (unsigned i = 0; i < count; ++i) {
            Shaped glyph;
            glyph.face = face;
            // After shaping, this field holds a glyph index of the face, no longer a character.
            glyph.glyph = infos[i].codepoint;
            // Positions arrive in 64ths of a pixel: an x_advance of 1280 becomes 20.
            glyph.advance = static_cast<float>(positions[i].x_advance) / 64.0f;
            glyph.offset = {static_cast<float>(positions[i].x_offset) / 64.0f,
                            static_cast<float>(positions[i].y_offset) / 64.0f};
            glyph.cluster = infos[i].cluster;
            out.push_back(glyph);
        }
        runStart = runEnd;
    }
}

// Without a face for the font the result is an empty block with no lines. Otherwise there is at
// least one line, even for an empty text.
TextBlock TextLayout::Lay(std::string_view font, const StyledText& text, const TextStyle& style) {
    TextBlock block;
    const std::vector<int>& chain = faces_.Chain(font);
    if (chain.empty()) return block;
    const FontFaces::Face& primary = faces_.GetFace(chain.front());
    // The first face of the chain sets the line height for the whole block, so a line with glyphs
    // from another face keeps the same spacing.
    const float lineHeight = primary.lineHeight * style.lineSpacing;

    struct Line {
        std::vector<Shaped> glyphs;
        float width = 0.0f;
    };
    std::vector<Line> lines;
    std::vector<Shaped> shaped;
    std::size_t start = 0;
    // The `<=` lets an empty last line through: "a\n" has size 2, so start 2 still gives a second,
    // empty line. It also keeps the count above zero for the height below.
    while (start <= text.text.size()) {
        std::size_t end = text.text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.text.size();
        std::size_t trimmed = end;
        if (trimmed > start && text.text[trimmed - 1] == U'\r') --trimmed;
        shaped.clear();
        Shape(chain, text.text, start, trimmed, shaped);

        Line line;
        // Index in line.glyphs where the line may break, and the width before it.
        std::size_t breakAt = 0;
        float widthAtBreak = 0.0f;
        for (const Shaped& glyph : shaped) {
            const char32_t c = text.text[glyph.cluster];
            // A space may hang past the edge, and a glyph wider than the whole wrap width still
            // gets onto an empty line, so every glyph finds a place.
            if (style.wrapWidth > 0.0f && !IsSpace(c) && !line.glyphs.empty() &&
                line.width + glyph.advance > style.wrapWidth) {
                // Without a place to break (one word wider than the line) the word is cut here.
                Line next;
                if (breakAt > 0) {
                    next.glyphs.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt),
                                       line.glyphs.end());
                    line.glyphs.resize(breakAt);
                    line.width = widthAtBreak;
                }
                while (!next.glyphs.empty() && IsSpace(text.text[next.glyphs.front().cluster]))
                    next.glyphs.erase(next.glyphs.begin());
                for (const Shaped& g : next.glyphs)
                    next.width += g.advance;
                lines.push_back(std::move(line));
                line = std::move(next);
                // The old index belonged to the line just stored. The tail carried over has no
                // break of its own, since the cut was made at the last one.
                breakAt = 0;
                widthAtBreak = 0.0f;
            }
            if (IsSpace(c)) {
                // The width at a break leaves out the spaces before it. With advances of 20, "aaaa
                // " is 100 wide but is remembered as 80, and a second space changes nothing
                // because breakAt already equals the glyph count. Centred and right-aligned lines
                // thus ignore the space they were cut at.
                if (breakAt != line.glyphs.size()) widthAtBreak = line.width;
                line.glyphs.push_back(glyph);
                line.width += glyph.advance;
                breakAt = line.glyphs.size();
                continue;
            }
            if (BreaksAnywhere(c) && !line.glyphs.empty()) {
                breakAt = line.glyphs.size();
                widthAtBreak = line.width;
            }
            line.glyphs.push_back(glyph);
            line.width += glyph.advance;
        }
        lines.push_back(std::move(line));
        // Counts from `end`, not `trimmed`, to step over the newline. On the last line this passes
        // the text's size and ends the loop.
        start = end + 1;
    }

    for (const Line& line : lines)
        block.size.x = std::max(block.size.x, line.width);
    block.lines = static_cast<int>(lines.size());
    // The first line takes ascender minus descender and each further one a line height: with 48,
    // -12 and 70, three lines make 60 + 140 = 200.
    block.size.y = primary.ascender - primary.descender + lineHeight * static_cast<float>(lines.size() - 1);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = 0.0f;
        // Lines are aligned within the widest line, not the wrap width: a line of 60 in a block of
        // 100 starts at 20 when centred and at 40 when right-aligned.
        if (style.alignment == TextAlignment::Center) x = (block.size.x - line.width) * 0.5f;
        if (style.alignment == TextAlignment::Right) x = block.size.x - line.width;
        const float baseline = -(primary.ascender + lineHeight * static_cast<float>(l));
        for (const Shaped& glyph : line.glyphs) {
            PlacedGlyph placed;
            placed.face = glyph.face;
            placed.glyph = glyph.glyph;
            placed.pen = {x + glyph.offset.x, baseline + glyph.offset.y};
            // Tints go by character index. A character beyond the end of the list is white.
            placed.tint = glyph.cluster < text.tints.size() ? text.tints[glyph.cluster] : glm::vec4(1.0f);
            if (!IsSpace(text.text[glyph.cluster])) block.glyphs.push_back(placed);
            x += glyph.advance;
        }
    }
    return block;
}

glm::vec2 TextLayout::Measure(std::string_view font, std::string_view utf8, float fontSize, float wrapWidth) {
    std::string key(font);
    // Everything that changes the answer is in the key, with a separator between the parts so that
    // neighbouring numbers cannot run together.
    key += '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(wrapWidth) + '\x1f';
    key += utf8;
    if (auto found = measured_.find(key); found != measured_.end()) return found->second;
    // A bound on what is remembered: a long session meets many texts once (scores, times).
    if (measured_.size() >= 4096) measured_.clear();
    const float size = fontSize > 0.0f ? fontSize : static_cast<float>(FontFaces::DefaultFontSize);
    const float scale = size / static_cast<float>(FontFaces::ReferencePixels);
    TextStyle style;
    // Lay works in reference pixels, so the width is divided by the scale and the result
    // multiplied by it. At scale 0.5 a wrap width of 100 becomes 200, and a block 180 wide is
    // returned as 90.
    style.wrapWidth = wrapWidth > 0.0f ? wrapWidth / scale : 0.0f;
    const TextBlock block = Lay(font, ParseRichText(utf8, true), style);
    return measured_.emplace(std::move(key), block.size * scale).first->second;
}

// Relies on the anchor's value being three times its row plus its column, rows from the top. Value
// 4 gives 0.5 and 0.5, so a block of 200 by 50 has its corner at (-100, 25).
glm::vec2 TextLayout::AnchorOffset(TextAnchor anchor, glm::vec2 size) {
    const int index = static_cast<int>(anchor);
    const float column = static_cast<float>(index % 3) * 0.5f;
    const float row = static_cast<float>(index / 3) * 0.5f;
    // Upper anchors keep the top at the point; lower ones put the bottom there.
    return {-size.x * column, size.y * row};
}

}  // namespace engine::gl
