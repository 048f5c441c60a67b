/*
 * Turns a font name into a list of open faces and picks the one that can show a character. Chain
 * gathers the registered files and the system fonts through Open, which tries each path once;
 * FaceFor then walks such a chain. Faces are kept until the destructor, so an index handed out
 * stays valid.
 */
#include "engine/gl/FontFaces.h"

#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/Log.h"
#include "engine/ui/FontRegistry.h"

namespace engine::gl {

FontFaces::FontFaces() {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        Log::Error("FreeType did not start: texts will not show");
    }
}

// Faces belong to the library, so they go first. The HarfBuzz font holds its own reference to the
// face, which hb_font_destroy gives back before FT_Done_Face drops ours.
FontFaces::~FontFaces() {
    for (Face& face : faces_) {
        hb_font_destroy(face.shaper);
        FT_Done_Face(face.face);
    }
    if (library_) FT_Done_FreeType(library_);
}

const std::vector<std::filesystem::path>& FontFaces::SystemFonts() {
    static const std::vector<std::filesystem::path> fonts = {
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    };
    return fonts;
}

int FontFaces::Open(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto found = opened_.find(key); found != opened_.end()) return found->second;
    int index = -1;
    FT_Face face = nullptr;
    if (library_ && FT_New_Face(library_, key.c_str(), 0, &face) == 0) {
        if (FT_Set_Pixel_Sizes(face, 0, ReferencePixels) == 0) {
            Face entry;
            entry.file = file;
            entry.face = face;
            entry.shaper = hb_ft_font_create_referenced(face);
            // Matches the unhinted images GlyphAtlas loads; hinted advances would not fit them.
            hb_ft_font_set_load_flags(entry.shaper, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
            const FT_Size_Metrics& metrics = face->size->metrics;
            // FreeType gives these in 1/64 pixel: a stored 3328 is 52 pixels.
            entry.ascender = static_cast<float>(metrics.ascender) / 64.0f;
            entry.descender = static_cast<float>(metrics.descender) / 64.0f;
            entry.lineHeight = static_cast<float>(metrics.height) / 64.0f;
            index = static_cast<int>(faces_.size());
            faces_.push_back(entry);
        } else {
            FT_Done_Face(face);
        }
    }
    if (index < 0) Log::Warning("font file " + key + " could not be opened");
    // Failures are remembered too, as -1, so a bad file is tried and warned about once.
    opened_.emplace(key, index);
    return index;
}

const std::vector<int>& FontFaces::Chain(std::string_view fontName) {
    const std::string name(fontName);
    if (auto found = chains_.find(name); found != chains_.end()) return found->second;
    std::vector<int> chain;
    if (const Font* font = FontRegistry::Find(fontName); font && !font->file.empty()) {
        std::vector<std::filesystem::path> files{font->file};
        files.insert(files.end(), font->fallbacks.begin(), font->fallbacks.end());
        for (const auto& file : files) {
            std::error_code error;
            // A registered file that is absent is passed over without Open's warning; the
            // error_code form reports a failed check without throwing.
            if (!std::filesystem::is_regular_file(file, error)) continue;
            if (const int index = Open(file); index >= 0) chain.push_back(index);
        }
    }
    for (const auto& file : SystemFonts())
        if (const int index = Open(file); index >= 0) chain.push_back(index);
    // Map elements stay in place as the map grows, so the returned reference holds.
    return chains_.emplace(name, std::move(chain)).first->second;
}

int FontFaces::FaceFor(const std::vector<int>& chain, char32_t codePoint) {
    if (chain.empty()) return -1;
    for (const int index : chain) {
        // The face sits above the 32 bits of the code point: face 2 with U+0041 gives 0x200000041.
        // FT_Get_Char_Index returns 0 for a character the face lacks.
        const unsigned long long key = (static_cast<unsigned long long>(index) << 32) | codePoint;
        auto found = coverage_.find(key);
        if (found == coverage_.end())
            found = coverage_
                        .emplace(key, FT_Get_Char_Index(faces_[static_cast<std::size_t>(index)].face,
                                                        codePoint) != 0)
                        .first;
        if (found->second) return index;
    }
    if (missing_.insert(codePoint).second) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
        Log::Warning(std::string("no font face has a glyph for ") + name);
    }
    return chain.front();
}

}  // namespace engine::gl
