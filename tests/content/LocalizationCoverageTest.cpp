// Every language shows every text of the game: each language file has every id of the English one, and in
// every scene of the game, in every language, each label shows a real text whose every character exists in
// the font that language is shown in (asked of FreeType, face by face), and a label on a plate fits on it.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/Zarn/Localization/FontLabel.h"
#include "game/Zarn/Localization/LanguageResource.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/Zarn/Localization/LocalizationSettings.h"
#include "game/Zarn/Localization/LocalizationUtils.h"
#include "game/Zarn/Localization/TMFontLabel.h"
#include "game/frame/Global.h"
#include "platform/prefs/Prefs.h"

namespace {

using namespace Zarn::Localization;

// Decodes UTF-8, which must be well formed. The bytes C3 A9 give length 2, the lead byte leaves 3,
// and 3 shifted by six bits with 29 hex added is U+00E9.
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence: below 80 hex one byte, below E0 two,
        // below F0 three, otherwise four.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift strips the length marker from the lead byte: the mask is 1F for two bytes, 0F
        // for three and 07 for four.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        // The second condition keeps a sequence cut off at the end of the text from reading past
        // it.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The faces of the settings' fonts, opened once.
class Glyphs {
public:
    Glyphs() { FT_Init_FreeType(&library_); }
    // Faces go before the library, because FT_Done_FreeType releases the faces it still holds and
    // closing one afterwards would touch freed memory. Null entries stand for files that did not
    // open.
    ~Glyphs() {
        for (auto& [file, face] : faces_)
            if (face) FT_Done_Face(face);
        FT_Done_FreeType(library_);
    }

    // The characters of `text` that no face of `font` has; line breaks need no glyph.
    std::u32string Missing(const engine::Font& font, const std::string& text) {
        // The font's own file comes first and the fallbacks follow in their listed order; a
        // character counts as present when one face in the chain has it.
        std::vector<FT_Face> chain{Face(font.file)};
        for (const auto& file : font.fallbacks)
            chain.push_back(Face(file));
        std::u32string missing;
        for (char32_t cp : CodePoints(text)) {
            if (cp == U'\n') continue;
            bool found = false;
            // FreeType answers index 0 for a character the face does not map, and a face that
            // failed to open counts as having none.
            for (FT_Face face : chain)
                found = found || (face && FT_Get_Char_Index(face, cp) != 0);
            if (!found) missing += cp;
        }
        return missing;
    }

    bool Opens(const std::filesystem::path& file) { return Face(file) != nullptr; }

    // The width of the widest line in pixels of a font of `pixels`, by the faces' advances (no kerning, so
    // slightly more than the shaped text takes).
    float Width(const engine::Font& font, const std::string& text, float pixels) {
        std::vector<FT_Face> chain{Face(font.file)};
        for (const auto& file : font.fallbacks)
            chain.push_back(Face(file));
        float widest = 0.0f;
        float line = 0.0f;
        for (char32_t cp : CodePoints(text)) {
            if (cp == U'\n') {
                // A line break starts a new line at zero, while widest keeps the longest one so
                // far.
                line = 0.0f;
                continue;
            }
            // The first face that has the character supplies its advance and ends the search, so
            // an earlier face wins over a later fallback. A character that no face has adds no
            // width.
            for (FT_Face face : chain) {
                const FT_UInt index = face ? FT_Get_Char_Index(face, cp) : 0;
                if (index == 0) continue;
                // The size must be set before the glyph is loaded, since the advance is scaled to
                // it.
                FT_Set_Pixel_Sizes(face, 0, kPixels);
                // Advances come in 64ths of a pixel at size 48. An advance of 1536 is 24 pixels
                // there, and 15 pixels for a font of 30.
                if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) == 0)
                    line += static_cast<float>(face->glyph->advance.x) / 64.0f * pixels / kPixels;
                break;
            }
            // Updated after each character, so the last line counts too although no line break
            // closes it.
            widest = std::max(widest, line);
        }
        return widest;
    }

private:
    // The one size at which glyphs are measured; Width scales the result to the size asked for.
    static constexpr int kPixels = 48;

    // Opens a file on first use and returns the cached face afterwards. A failure is cached as
    // null, so a bad file is tried once. The face stays owned by this class, and callers must not
    // close it.
    FT_Face Face(const std::filesystem::path& file) {
        auto found = faces_.find(file.string());
        if (found != faces_.end()) return found->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library_, file.c_str(), 0, &face) != 0) face = nullptr;
        return faces_.emplace(file.string(), face).first->second;
    }

    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

// Makes missing characters readable in a failure message, where the test font may not show them:
// U+00E9 is printed as "U+00E9 " with a space after it.
std::string Hex(const std::u32string& missing) {
    std::string out;
    for (char32_t cp : missing) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "U+%04X ", static_cast<unsigned>(cp));
        out += buffer;
    }
    return out;
}

// Loaded on the first call and kept for the whole run, so references to its fonts, such as those
// FontOf returns, stay valid.
const LocalizationSettings& Settings() {
    static const LocalizationSettings settings =
        *LocalizationSettings::Load(LocalizationManager::SettingsPath);
    return settings;
}

// Falls back to the first font when the name is not listed, so the glyph check can go on; the
// caller reports the unlisted name by itself.
const engine::Font& FontOf(const LanguageResource& resource) {
    for (const engine::Font& font : Settings().fonts)
        if (font.name == resource.fontName) return font;
    return Settings().fonts.front();
}

// A missing file is recorded as a failure and replaced by an empty resource, so the remaining
// languages are still checked.
LanguageResource Resource(const std::string& resourceId) {
    const std::string name = std::string(LocalizationManager::LangResourceNamePrefix) + resourceId;
    auto resource =
        LanguageResource::Load(std::string(LocalizationManager::TranslationsPath) + "/" + name, name);
    EXPECT_TRUE(resource) << name << " is missing";
    return resource ? *resource : LanguageResource{};
}

TEST(LocalizationCoverage, EveryLanguageHasEveryIdInItsOwnFont) {
    Glyphs glyphs;
    for (const engine::Font& font : Settings().fonts) {
        EXPECT_TRUE(glyphs.Opens(font.file)) << font.file;
        for (const auto& file : font.fallbacks)
            EXPECT_TRUE(glyphs.Opens(file)) << file;
    }
    std::set<std::string> english;
    for (const LocalizedText& entry : Resource("en").localizedStrings)
        english.insert(entry.id);
    // The loop below covers whatever is listed, so a language dropped from the settings would go
    // unnoticed without this count.
    ASSERT_EQ(Settings().languages.size(), 17u);
    for (const auto& language : Settings().languages) {
        SCOPED_TRACE(language.id);
        const LanguageResource resource = Resource(language.resourceId);
        // Checked apart from FontOf, whose fallback would hide a font name that the settings do
        // not know.
        bool fontListed = false;
        for (const engine::Font& font : Settings().fonts)
            fontListed = fontListed || font.name == resource.fontName;
        EXPECT_TRUE(fontListed) << "@font " << resource.fontName;
        std::set<std::string> ids;
        for (const LocalizedText& entry : resource.localizedStrings) {
            ids.insert(entry.id);
            EXPECT_FALSE(entry.text.empty()) << entry.id;
            EXPECT_EQ(glyphs.Missing(FontOf(resource), entry.text), U"")
                << entry.id << ": " << Hex(glyphs.Missing(FontOf(resource), entry.text));
            // Short texts may rightly be the same in both languages, so only longer ones are
            // compared. The size is in bytes: "Options" with 7 is skipped, while seven Cyrillic
            // letters take 14 and are compared.
            if (language.id != "en" && entry.text.size() > 12) {
                // Binding the reference to a member of the returned temporary keeps the whole
                // resource alive until the end of this block.
                const auto& en = Resource("en").localizedStrings;
                for (const LocalizedText& e : en) {
                    if (e.id == entry.id) {
                        EXPECT_NE(e.text, entry.text) << entry.id << " is left in English";
                    }
                }
            }
        }
        // The sets are compared in both directions: first for ids the language lacks, then for ids
        // that English does not have.
        for (const std::string& id : english)
            EXPECT_TRUE(ids.count(id)) << "no " << id;
        for (const std::string& id : ids)
            EXPECT_TRUE(english.count(id)) << id << " is not in English";
    }
}

// Loads real scenes, so it needs the registered content and a log sink that drops the messages of
// the many loads. The destructor puts the sink, the localization and the play mode back for the
// tests that follow.
class SceneLabels : public ::testing::Test {
protected:
    SceneLabels() {
        platform::Prefs::Install(nullptr);
        LocalizationManager::Reset();
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        content::Register(engine);
    }
    ~SceneLabels() override {
        engine::Log::SetSink({});
        LocalizationManager::Reset();
        Global::playModeType = Global::one_line;
    }

    // What each font label shows, with the font it shows it in, and for a 3D text on a plate (a button, a
    // banner, a window) the width it takes and the plate's width, in world units.
    struct Shown {
        std::string path;
        std::string text;
        std::string font;
        // Null for canvas labels, which have no width check. The mesh belongs to the loaded scene,
        // so an entry is used before the next scene is loaded.
        const engine::TextMesh* mesh = nullptr;
        // Zero means that no plate was found, and the width check is then skipped.
        float space = 0.0f;
    };
    // Looks among the label's siblings for a plate and takes the first one that has a mesh. The
    // width is that of the mesh's own bounds; transform scales play no part. A label without a
    // parent or plate gives 0.
    static float PlateWidth(const engine::Transform& label) {
        const engine::Transform* parent = label.Parent();
        if (!parent) return 0.0f;
        for (const engine::Transform* sibling : parent->Children()) {
            const std::string& name = sibling->GetObject().Name();
            if (name != "Plate" && name != "Panel") continue;
            if (const auto* renderer = sibling->GetObject().GetComponent<engine::MeshRenderer>())
                if (renderer->GetMesh()) return renderer->GetMesh()->LocalBounds().Size().x;
        }
        return 0.0f;
    }
    // Collects both kinds of label into one list. A label without a display is left out, and
    // canvas labels keep the default null mesh and zero space.
    static std::vector<Shown> Walk() {
        std::vector<Shown> shown;
        for (IFontLabel* label : LocalizationUtils::GetAllSceneFontLabels()) {
            const std::string path = LocalizationUtils::GetPath(&label->GetTransform());
            if (auto* mesh = dynamic_cast<TMFontLabel*>(label); mesh && mesh->Display())
                shown.push_back({path, mesh->Display()->text, mesh->Display()->font, mesh->Display(),
                                 PlateWidth(label->GetTransform())});
            if (auto* canvas = dynamic_cast<FontLabel*>(label); canvas && canvas->Display())
                shown.push_back({path, canvas->Display()->text, canvas->Display()->font});
        }
        return shown;
    }

    engine::Engine engine;
};

TEST_F(SceneLabels, EverySceneInEveryLanguageShowsRealTextsWithTheirGlyphs) {
    Glyphs glyphs;
    const std::vector<std::string> languages = LocalizationManager::GetAllDefinedLanguages();
    ASSERT_EQ(languages.size(), 17u);
    for (int scene = 0; scene < 7; ++scene) {
        std::size_t labelsSeen = 0;
        for (const std::string& language : languages) {
            SCOPED_TRACE("scene " + std::to_string(scene) + ", " + language);
            // The language is switched before the scene loads, so the labels come up in it; the
            // step then gives them a frame to fill in their texts.
            LocalizationManager::SwitchTo(language);
            ASSERT_EQ(LocalizationManager::CurrentLanguage(), language);
            const engine::Font* font = LocalizationManager::CurrentFont();
            ASSERT_NE(font, nullptr);
            ASSERT_TRUE(engine.Scenes().LoadNow(scene));
            engine.Step();
            const std::vector<Shown> shown = Walk();
            // The largest count over all languages is kept for the check after the loop.
            labelsSeen = std::max(labelsSeen, shown.size());
            for (const Shown& label : shown) {
                EXPECT_NE(label.text, "#ARGH") << label.path;
                EXPECT_NE(label.text, "#FOARGH") << label.path;
                EXPECT_FALSE(label.text.empty()) << label.path;
                EXPECT_EQ(label.font, font->name) << label.path;
                EXPECT_EQ(glyphs.Missing(*font, label.text), U"")
                    << label.path << " \"" << label.text << "\": " << Hex(glyphs.Missing(*font, label.text));
                // The measured pixels times characterSize give the text's width in the plate's
                // units. At 400 pixels and 0.01 that is 4.0, which fits a plate of 4.5, whose
                // limit is 4.275.
                if (label.mesh && label.space > 0.0f) {
                    const float width =
                        glyphs.Width(*font, label.text, static_cast<float>(label.mesh->fontSize)) *
                        label.mesh->characterSize;
                    EXPECT_LE(width, label.space * 0.95f)
                        << label.path << " \"" << label.text << "\" is wider than its plate";
                }
            }
        }
        // If the walk found no labels, the checks above would pass without testing anything;
        // scenes 3 to 6 must therefore show at least 15.
        if (scene >= 3) {
            EXPECT_GE(labelsSeen, 15u) << "the race display's labels";
        }
    }
}

}  // namespace
