/*
 * Turns a language file's "id = text" lines into a LanguageResource holding a font name and a list
 * of entries. Load reads the file and passes its full path to Parse as the source named in
 * bad-line reports. A bad line is reported and skipped, so only a file that cannot be read makes
 * Load return none.
 */
#include "game/Zarn/Localization/LanguageResource.h"

#include <charconv>

#include "game/Zarn/Localization/ResourceText.h"

namespace Zarn::Localization {

namespace {

constexpr std::string_view kFontKey = "@font";

std::optional<float> ReadFactor(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number above 0 and up to 10, so "1.5x" fails; the negated
    // comparison also rejects NaN.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0f) || value > 10.0f)
        return std::nullopt;
    return value;
}

}  // namespace

LanguageResource LanguageResource::Parse(std::string_view text, std::string name, std::string_view source) {
    LanguageResource resource;
    resource.name = std::move(name);
    ResourceText::ForEachLine(text, [&](std::string_view line, int number) {
        // Splitting at the first equals sign lets the text hold more: "title[1.5] = A=B" gives id
        // "title", factor 1.5 and text "A=B".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            ResourceText::ReportBadLine(source, number, "no \"=\" between id and text");
            return;
        }
        std::string_view key = ResourceText::Trim(line.substr(0, equals));
        const std::string_view value = ResourceText::Trim(line.substr(equals + 1));
        if (key == kFontKey) {
            // A later font line replaces an earlier one, and the value is not unescaped.
            resource.fontName = std::string(value);
            return;
        }
        LocalizedText entry;
        if (const auto open = key.find('['); open != std::string_view::npos) {
            const auto close = key.find(']', open);
            const std::optional<float> factor =
                close == std::string_view::npos || close + 1 != key.size()
                    ? std::nullopt
                    : ReadFactor(ResourceText::Trim(key.substr(open + 1, close - open - 1)));
            if (!factor) {
                ResourceText::ReportBadLine(source, number, "the size factor is not a number in [ ]");
                return;
            }
            entry.sizeMod = *factor;
            key = ResourceText::Trim(key.substr(0, open));
        }
        if (key.empty() || key.find_first_of(" \t") != std::string_view::npos) {
            ResourceText::ReportBadLine(source, number, "the id is empty or holds a blank");
            return;
        }
        // Copied into strings because the views point into `text`, which in Load is a local that
        // dies on return.
        entry.id = std::string(key);
        entry.text = ResourceText::Unescape(value);
        // Repeated ids are not merged; each stays in the list in file order.
        resource.localizedStrings.push_back(std::move(entry));
    });
    return resource;
}

std::optional<LanguageResource> LanguageResource::Load(std::string_view path, std::string name) {
    const std::string full = std::string(ResourceText::Folder) + std::string(path);
    const std::optional<std::string> text = engine::Resources::LoadText(full);
    if (!text) return std::nullopt;
    return Parse(*text, std::move(name), full);
}

}  // namespace Zarn::Localization
