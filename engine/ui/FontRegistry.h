#pragma once
// Fonts by name. Headless a font is only its name (and the file a window backend would load); texts refer to
// fonts by name, and a name nobody registered still works, measured with the default metrics. The measure
// used for layout is an estimate until a backend installs its glyph-exact one.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Font {
    std::string name;
    std::filesystem::path file;
    // Faces asked, in order, for the characters `file` lacks (a Thai face falls back to a Latin one for
    // digits, for example).
    std::vector<std::filesystem::path> fallbacks;
};

class FontRegistry {
public:
    // Registering a name again replaces its files.
    static void Register(std::string name, std::filesystem::path file = {},
                         std::vector<std::filesystem::path> fallbacks = {});
    static const Font* Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    static const std::vector<Font>& All() { return fonts_; }
    static void Clear() { fonts_.clear(); }

    // Width and height of a text block; wrapWidth <= 0 wraps only at line breaks.
    using Measure = std::function<glm::vec2(std::string_view font, std::string_view text, float fontSize,
                                            float wrapWidth)>;
    static glm::vec2 MeasureText(std::string_view font, std::string_view text, float fontSize,
                                 float wrapWidth);
    // An empty measure restores the estimate.
    static void SetMeasure(Measure measure) { measure_ = std::move(measure); }

private:
    static glm::vec2 Estimate(std::string_view text, float fontSize, float wrapWidth);
    static inline std::vector<Font> fonts_;
    static inline Measure measure_;
};

}  // namespace engine
