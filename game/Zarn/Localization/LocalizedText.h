#pragma once
// One text of a language: its id, the text (which may hold composite-format placeholders "{0}", "{1}", ...)
// and the factor by which labels showing it scale their font size.
#include <string>

namespace Zarn::Localization {

struct LocalizedText {
    std::string id;
    std::string text;
    float sizeMod = 1.0f;
};

}  // namespace Zarn::Localization
