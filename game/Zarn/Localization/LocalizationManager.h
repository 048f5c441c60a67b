#pragma once
// Text by id in the current language, with the font that language needs. The current language and its texts
// are static state that lives for the whole run and initialises on first use: the stored language ("Lang")
// is loaded then, "en" on a first start. Switching reloads the texts and the font and refreshes every label
// of the active scene. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontRegistry.h"
#include "game/Zarn/Localization/LocalizationSettings.h"
#include "game/Zarn/Localization/LocalizedText.h"

namespace Zarn::Localization {

class LocalizationManager {
public:
    enum class LanguageLoadResult : int { None = 0, StayedSame = 1, LoadedNew = 2, Error = 3 };

    static constexpr const char* PrefsKey = "Lang";
    static constexpr const char* ForcedPrefsKey = "ForcedEn";
    static constexpr const char* DefaultLangId = "en";
    static constexpr const char* DefaultLangResourceName = "main";
    static constexpr const char* TranslationsPath = "Languages";
    static constexpr const char* SettingsPath = "LocalizationSettings";
    static constexpr const char* LangResourceNamePrefix = "langres-";
    static constexpr const char* NoStringPlaceholder = "#ARGH";
    static constexpr const char* InvalidFormatPlaceholder = "#FOARGH";

    // "#ARGH" for an unknown id.
    static std::string GetText(std::string_view id);
    // The text filled with `args` as composite-format arguments; "#ARGH" for an unknown id, "#FOARGH" when
    // the text does not format with them (an index beyond the arguments, a stray brace).
    static std::string GetText(std::string_view id, const std::vector<std::string>& args);
    // None for an unknown id. Valid until the next switch.
    static const LocalizedText* Get(std::string_view id);
    static bool Has(std::string_view id);

    // Makes `langId` current and stores it. An id the settings do not list acts as "en"; so does a listed
    // language whose resource is missing, so the game never claims a language it has no texts for.
    static void SwitchTo(std::string_view langId);
    // Exactly this id (case-sensitive) among the settings' languages.
    static bool HasLanguage(std::string_view langId);
    static std::vector<std::string> GetAllDefinedLanguages();
    static const std::string& CurrentLanguage();
    // None before a language with a listed font was loaded; labels then use the built-in "Arial.ttf".
    static const engine::Font* CurrentFont();
    // A stored flag that re-applies the stored language when it changes; it has no other effect.
    static bool ForceEnglish();
    static void SetForceEnglish(bool value);
    // Refreshes every font label under the active scene's root objects, inactive ones included.
    static void RefreshLabels();

    // Forgets the language, texts and settings, as before the first use (tests, a new engine).
    static void Reset();

private:
    static void EnsureInitialised();
    static LanguageLoadResult LoadLanguage(const std::string& langId);
    static void UseLanguage(std::string_view langId);
};

}  // namespace Zarn::Localization
