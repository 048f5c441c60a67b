#pragma once
// The texts of one language and the name of the font it is shown in, read from the translator's text file
// (see resources/localization/README.md for the format).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Zarn/Localization/LocalizedText.h"

namespace Zarn::Localization {

struct LanguageResource {
    // The resource's own name ("langres-" + resource id).
    std::string name;
    std::string fontName;
    std::vector<LocalizedText> localizedStrings;

    // Reads a language file. Lines that do not parse are reported with `source` and their line number and
    // skipped; the rest of the file still loads.
    static LanguageResource Parse(std::string_view text, std::string name, std::string_view source);
    // The built-in resource at `path` (under the localization folder); none when it does not exist.
    static std::optional<LanguageResource> Load(std::string_view path, std::string name);
};

}  // namespace Zarn::Localization
