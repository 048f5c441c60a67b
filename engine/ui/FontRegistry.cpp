/*
 * Keeps the list of named fonts and measures text for layout, through the installed measure if
 * there is one and otherwise through an estimate that ignores the font name.
 */
#include "engine/ui/FontRegistry.h"

#include <algorithm>

namespace engine {

namespace {

// The estimate: every character half an em wide, lines 1.15 em apart.
constexpr float kAdvanceEm = 0.5f;
constexpr float kLineEm = 1.15f;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
int CodePoints(std::string_view text) {
    int count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void FontRegistry::Register(std::string name, std::filesystem::path file,
                            std::vector<std::filesystem::path> fallbacks) {
    for (Font& font : fonts_) {
        if (font.name == name) {
            font.file = std::move(file);
            font.fallbacks = std::move(fallbacks);
            return;
        }
    }
    fonts_.push_back({std::move(name), std::move(file), std::move(fallbacks)});
}

// The pointer refers into fonts_, so do not keep it across a Register of a new name or a Clear.
const Font* FontRegistry::Find(std::string_view name) {
    for (const Font& font : fonts_)
        if (font.name == name) return &font;
    return nullptr;
}

glm::vec2 FontRegistry::MeasureText(std::string_view font, std::string_view text, float fontSize,
                                    float wrapWidth) {
    if (measure_) return measure_(font, text, fontSize, wrapWidth);
    return Estimate(text, fontSize, wrapWidth);
}

glm::vec2 FontRegistry::Estimate(std::string_view text, float fontSize, float wrapWidth) {
    const float advance = kAdvanceEm * fontSize;
    // 0 stands for no wrapping; the minimum of 1 keeps a very narrow width from looking like that.
    const int perLine = wrapWidth > 0.0f ? std::max(1, static_cast<int>(wrapWidth / advance)) : 0;
    int lines = 0;
    int widest = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const int length = CodePoints(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (perLine > 0 && length > perLine) {
            // Rounds up: at size 20 and wrap width 95, nine characters fit, so 20 characters take
            // three lines and the block measures 90 by 69. Word boundaries are not considered.
            lines += (length + perLine - 1) / perLine;
            widest = perLine;
        } else {
            lines += 1;
            widest = std::max(widest, length);
        }
        // Tested after counting, so empty text is one line high and a trailing line break adds a
        // line.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {static_cast<float>(widest) * advance, static_cast<float>(lines) * kLineEm * fontSize};
}

}  // namespace engine
