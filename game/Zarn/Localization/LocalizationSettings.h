#pragma once
// The languages the game offers and the fonts that show them: a built-in resource next to the language files.
// The first font of the list serves every language whose own font is not listed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontRegistry.h"

namespace Zarn::Localization {

class LocalizationSettings {
public:
    struct Language {
        std::string id;
        // Names the language resource ("langres-" + resourceId).
        std::string resourceId;
        // The translator's source file; only editing tools read it.
        std::string rawFileName;
    };

    // The 17 languages of the game, each its own resource; no fonts.
    LocalizationSettings();

    std::vector<Language> languages;
    std::string rawTranslationsPath = "Assets/Zarn/Localization/RawTranslations/";
    std::vector<engine::Font> fonts;

    // The language ids, in the order of `languages`.
    const std::vector<std::string>& GetAllDefinedLanguages() const;
    const Language* FindLanguage(std::string_view id) const;

    // Reads the settings file; a file without language lines keeps the default list. Lines that do not parse
    // are reported with `source` and skipped.
    static LocalizationSettings Parse(std::string_view text, std::string_view source);
    static std::optional<LocalizationSettings> Load(std::string_view path);

private:
    mutable std::vector<std::string> allDefinedLanguages_;
};

}  // namespace Zarn::Localization
