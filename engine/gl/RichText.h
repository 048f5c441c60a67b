#pragma once
// A text as it is drawn: its code points with a tint each. Rich text understands the tags the game's texts
// use: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB> or a colour name ... </color> (nested), and <b>, <i>,
// <size=N> with their closing tags, which are dropped (one weight and size per text). A tag it does not know,
// or a broken one, stays as written. Bad UTF-8 shows as U+FFFD.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::gl {

struct StyledText {
    std::u32string text;
    // One per code point; white where no colour tag applies.
    std::vector<glm::vec4> tints;
};

StyledText ParseRichText(std::string_view utf8, bool rich);
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine::gl
