/*
 * Turns the settings text into a list of languages and fonts, and answers lookups by language id.
 * Load fetches the resource and hands it to Parse, which starts from the built-in languages and
 * goes through the text line by line, splitting each line into words whose first one selects the
 * setting. Bad lines are reported and passed over, so one mistake does not lose the remaining
 * settings.
 */
#include "game/Zarn/Localization/LocalizationSettings.h"

#include <algorithm>

#include "game/Zarn/Localization/ResourceText.h"

namespace Zarn::Localization {

namespace {

// Runs of spaces and tabs count as one separator, so "language  pl" gives "language" and "pl". The
// words are views into the line and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        auto end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Resource ids become part of a resource path: letters, digits, "-" and "_" only.
bool IsSafeName(std::string_view name) {
    // A name containing "/" or "." fails, which keeps the id a single plain part of the path.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

}  // namespace

LocalizationSettings::LocalizationSettings() {
    for (const char* id : {"en", "pl", "es", "id", "th", "pt", "vi", "it", "fr", "zh-CHT", "de", "tr", "ja",
                           "ko", "nl", "hu", "ru"})
        languages.push_back({id, id, id});
}

const std::vector<std::string>& LocalizationSettings::GetAllDefinedLanguages() const {
    // The cache starts empty and is filled on the first call; while the counts agree, later calls
    // return the same vector.
    if (allDefinedLanguages_.size() != languages.size()) {
        allDefinedLanguages_.clear();
        for (const Language& language : languages)
            allDefinedLanguages_.push_back(language.id);
    }
    return allDefinedLanguages_;
}

// Exact comparison; the first entry wins if an id is listed twice. The pointer refers into
// `languages` and ends with any change to that vector.
const LocalizationSettings::Language* LocalizationSettings::FindLanguage(std::string_view id) const {
    for (const Language& language : languages)
        if (language.id == id) return &language;
    return nullptr;
}

LocalizationSettings LocalizationSettings::Parse(std::string_view text, std::string_view source) {
    LocalizationSettings settings;
    std::vector<Language> listed;
    std::filesystem::path fontFolder;
    ResourceText::ForEachLine(text, [&](std::string_view line, int number) {
        const std::vector<std::string_view> words = Words(line);
        // There is at least one word, because ForEachLine passes on only trimmed lines that are
        // not empty.
        const std::string_view key = words.front();
        if (key == "language") {
            if (words.size() < 2 || words.size() > 4) {
                ResourceText::ReportBadLine(source, number,
                                            "a language line is: language ID [RESOURCE [RAWFILE]]");
                return;
            }
            // Left-out words default to the id: "language pt ptbr" gives id "pt", resource "ptbr"
            // and raw file "pt".
            Language language{std::string(words[1]), std::string(words.size() > 2 ? words[2] : words[1]),
                              std::string(words.size() > 3 ? words[3] : words[1])};
            if (!IsSafeName(language.resourceId)) {
                ResourceText::ReportBadLine(source, number,
                                            "a resource id holds letters, digits, - and _ only");
                return;
            }
            // Collected apart from the defaults, which must survive when no language line is
            // valid.
            listed.push_back(std::move(language));
        } else if (key == "rawTranslationsPath" && words.size() == 2) {
            settings.rawTranslationsPath = std::string(words[1]);
        } else if (key == "fontFolder" && words.size() == 2) {
            // Applies to the font lines that follow, so it has to stand before them in the file.
            fontFolder = std::filesystem::path(std::string(words[1]));
        } else if (key == "font" && words.size() >= 3) {
            engine::Font font;
            font.name = std::string(words[1]);
            font.file = fontFolder / std::string(words[2]);
            // Words from the fourth on are fallbacks: "font Main a.ttf b.ttf" gives the file a.ttf
            // and one fallback, b.ttf.
            for (std::size_t i = 3; i < words.size(); ++i)
                font.fallbacks.push_back(fontFolder / std::string(words[i]));
            settings.fonts.push_back(std::move(font));
        } else {
            ResourceText::ReportBadLine(source, number, "unknown setting \"" + std::string(key) + "\"");
        }
    });
    // One valid language line is enough to replace the whole default list; the two are not merged.
    if (!listed.empty()) settings.languages = std::move(listed);
    return settings;
}

std::optional<LocalizationSettings> LocalizationSettings::Load(std::string_view path) {
    const std::string full = std::string(ResourceText::Folder) + std::string(path);
    const std::optional<std::string> text = engine::Resources::LoadText(full);
    if (!text) return std::nullopt;
    return Parse(*text, full);
}

}  // namespace Zarn::Localization
