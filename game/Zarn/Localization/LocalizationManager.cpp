/*
 * Answers text and font lookups from one static state that is filled on first use.
 * EnsureInitialised loads the settings, registers their fonts and applies the stored language.
 * Every language change runs through UseLanguage, which settles on a listed id, lets LoadLanguage
 * replace the texts and the font index, stores the choice and refreshes the labels last, so that
 * they can see the new state.
 */
#include "game/Zarn/Localization/LocalizationManager.h"

#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "game/Zarn/Localization/CompositeFormat.h"
#include "game/Zarn/Localization/LanguageResource.h"
#include "game/Zarn/Localization/LocalizationUtils.h"
#include "platform/prefs/Prefs.h"

namespace Zarn::Localization {

namespace {

// Together with std::equal_to<> this lets the map be searched by string_view without building a
// std::string for each lookup; both must be transparent for that.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct State {
    bool initialised = false;
    std::string currentLangId = LocalizationManager::DefaultLangId;
    std::optional<LocalizationSettings> settings;
    std::optional<LanguageResource> langResource;
    std::unordered_map<std::string, LocalizedText, TextHash, std::equal_to<>> localizedStrings;
    int currentFont = -1;
    bool forceEnglish = true;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void LocalizationManager::EnsureInitialised() {
    State& s = S();
    if (s.initialised) return;
    // Set before any loading, so that a call back into the manager during the label refresh below
    // returns at once. It also means that missing settings are not looked for again until Reset.
    s.initialised = true;
    s.settings = LocalizationSettings::Load(SettingsPath);
    if (!s.settings) return;
    for (const engine::Font& font : s.settings->fonts)
        engine::FontRegistry::Register(font.name, font.file, font.fallbacks);
    // Read before UseLanguage, which writes the flag back to the prefs; in the other order the
    // initial true would overwrite the stored value.
    s.forceEnglish = platform::Prefs::Current().GetInt(ForcedPrefsKey, 0) == 1;
    UseLanguage(platform::Prefs::Current().GetString(PrefsKey, DefaultLangId));
}

void LocalizationManager::Reset() {
    // Stored prefs and registered fonts are left alone, so the next use picks the stored language
    // up again.
    S() = State{};
}

std::string LocalizationManager::GetText(std::string_view id) {
    const LocalizedText* entry = Get(id);
    return entry ? entry->text : NoStringPlaceholder;
}

std::string LocalizationManager::GetText(std::string_view id, const std::vector<std::string>& args) {
    const LocalizedText* entry = Get(id);
    if (!entry) return NoStringPlaceholder;
    std::optional<std::string> text = FormatComposite(entry->text, args);
    return text ? std::move(*text) : std::string(InvalidFormatPlaceholder);
}

const LocalizedText* LocalizationManager::Get(std::string_view id) {
    EnsureInitialised();
    const auto& strings = S().localizedStrings;
    const auto found = strings.find(id);
    return found == strings.end() ? nullptr : &found->second;
}

bool LocalizationManager::Has(std::string_view id) {
    return Get(id) != nullptr;
}

bool LocalizationManager::HasLanguage(std::string_view langId) {
    EnsureInitialised();
    // Tells only that the settings list the id; whether its resource exists shows up when it is
    // loaded.
    return S().settings && S().settings->FindLanguage(langId) != nullptr;
}

std::vector<std::string> LocalizationManager::GetAllDefinedLanguages() {
    EnsureInitialised();
    if (!S().settings) return {};
    return S().settings->GetAllDefinedLanguages();
}

const std::string& LocalizationManager::CurrentLanguage() {
    EnsureInitialised();
    return S().currentLangId;
}

const engine::Font* LocalizationManager::CurrentFont() {
    EnsureInitialised();
    const State& s = S();
    if (!s.settings || s.currentFont < 0) return nullptr;
    // Points into the settings' font list, so the pointer must not be kept past Reset.
    return &s.settings->fonts[static_cast<std::size_t>(s.currentFont)];
}

bool LocalizationManager::ForceEnglish() {
    EnsureInitialised();
    return S().forceEnglish;
}

void LocalizationManager::SetForceEnglish(bool value) {
    EnsureInitialised();
    if (S().forceEnglish == value) return;
    // Changed first because UseLanguage saves the flag along with the language.
    S().forceEnglish = value;
    UseLanguage(platform::Prefs::Current().GetString(PrefsKey, DefaultLangId));
}

void LocalizationManager::SwitchTo(std::string_view langId) {
    EnsureInitialised();
    UseLanguage(langId);
}

void LocalizationManager::UseLanguage(std::string_view langId) {
    State& s = S();
    // A copy, since the view may refer to currentLangId itself, which LoadLanguage overwrites.
    std::string id(langId);
    if (!s.settings || !s.settings->FindLanguage(id)) {
        // With neither the requested language nor "en" listed, nothing is loaded, stored or
        // refreshed. An unlisted "xx" becomes "en" when "en" is listed.
        if (id == DefaultLangId) return;
        id = DefaultLangId;
        if (!s.settings || !s.settings->FindLanguage(id)) return;
    }
    if (LoadLanguage(id) == LanguageLoadResult::Error && id != DefaultLangId) {
        engine::Log::Warning("language \"" + id + "\" has no texts: showing \"en\"");
        id = DefaultLangId;
        if (s.settings->FindLanguage(id)) LoadLanguage(id);
        // LoadLanguage has already made the failed id current; this corrects it even when "en" is
        // not listed and no second load ran.
        s.currentLangId = id;
    }
    platform::Prefs& prefs = platform::Prefs::Current();
    prefs.SetString(PrefsKey, id);
    prefs.SetInt(ForcedPrefsKey, s.forceEnglish ? 1 : 0);
    prefs.Save();
    RefreshLabels();
}

LocalizationManager::LanguageLoadResult LocalizationManager::LoadLanguage(const std::string& langId) {
    State& s = S();
    s.currentLangId = langId;
    const LocalizationSettings::Language* language = s.settings->FindLanguage(langId);
    const std::string resourceId =
        language && !language->resourceId.empty() ? language->resourceId : DefaultLangResourceName;
    const std::string assetName = LangResourceNamePrefix + resourceId;
    // A matching name still reads the file and replaces the texts, but keeps the font index and
    // reports StayedSame.
    const bool same = s.langResource && s.langResource->name == assetName;
    // After a failed load no resource name remains, so going back to the earlier language counts
    // as new and chooses its font again.
    if (!same) s.langResource.reset();
    std::optional<LanguageResource> resource =
        LanguageResource::Load(std::string(TranslationsPath) + "/" + assetName, assetName);
    if (!resource) return LanguageLoadResult::Error;
    // The old texts are dropped only once the new resource has been read.
    s.localizedStrings.clear();
    for (LocalizedText& entry : resource->localizedStrings) {
        std::string key = entry.id;
        // When an id occurs twice in the file, the later entry wins.
        s.localizedStrings.insert_or_assign(std::move(key), std::move(entry));
    }
    // The entries were moved into the map; the kept resource only serves for its name and font
    // name.
    resource->localizedStrings.clear();
    s.langResource = std::move(resource);
    if (same) return LanguageLoadResult::StayedSame;
    const auto& fonts = s.settings->fonts;
    if (!fonts.empty()) {
        // Starts from the first font as the fallback: with fonts A and B, a resource naming B
        // gives index 1, and one naming C stays at 0.
        s.currentFont = 0;
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            if (fonts[i].name == s.langResource->fontName) {
                s.currentFont = static_cast<int>(i);
                break;
            }
        }
    }
    return LanguageLoadResult::LoadedNew;
}

void LocalizationManager::RefreshLabels() {
    for (IFontLabel* label : LocalizationUtils::GetAllSceneFontLabels())
        label->Refresh();
}

}  // namespace Zarn::Localization
