#pragma once
// The font files behind the game's font names, through FreeType, with HarfBuzz fonts for shaping. A font
// name gives a chain of faces: the files registered for the name (those that load), then Noto Sans (Latin,
// Cyrillic, Greek, Vietnamese), Noto Sans Thai and Droid Sans Fallback (Chinese, Japanese, Korean). Each
// character is drawn from the first face of the chain that has it. Faces are opened at first use, at one
// reference pixel size; texts of other sizes are scaled.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
struct hb_font_t;

namespace engine::gl {

class FontFaces {
public:
    // Glyphs are rasterised and measured at this many pixels per em.
    static constexpr int ReferencePixels = 48;
    // The size of a text that asks for size 0 ("the font's own size").
    static constexpr int DefaultFontSize = 16;

    struct Face {
        std::filesystem::path file;
        FT_Face face = nullptr;
        hb_font_t* shaper = nullptr;
        // In reference pixels, y up: ascender above the baseline, descender below (negative), line height.
        float ascender = 0.0f;
        float descender = 0.0f;
        float lineHeight = 0.0f;
    };

    FontFaces();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    bool Ok() const { return library_ != nullptr; }
    // The chain of a font name: indices into Face(); never empty while Ok (the system fonts are installed by
    // the game's package list), empty when not even they load.
    const std::vector<int>& Chain(std::string_view fontName);
    // The first face of the chain that has the character; the chain's first face when none has it.
    int FaceFor(const std::vector<int>& chain, char32_t codePoint);
    const Face& GetFace(int index) const { return faces_[static_cast<std::size_t>(index)]; }

    // Where the system fonts are looked up.
    static const std::vector<std::filesystem::path>& SystemFonts();

private:
    int Open(const std::filesystem::path& file);

    FT_Library library_ = nullptr;
    std::vector<Face> faces_;
    // File -> face index (-1: failed to open).
    std::unordered_map<std::string, int> opened_;
    std::unordered_map<std::string, std::vector<int>> chains_;
    // (face << 32 | code point) -> has the glyph.
    std::unordered_map<unsigned long long, bool> coverage_;
    // Characters no face of their chain has, reported once each.
    std::unordered_set<char32_t> missing_;
};

}  // namespace engine::gl
