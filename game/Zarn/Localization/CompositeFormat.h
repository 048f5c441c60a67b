#pragma once
// Composite formatting of localized texts: "{index[,alignment][:format]}" items filled from string arguments,
// "{{" and "}}" for literal braces. Arguments are plain strings, so a format part is accepted and has no
// effect; an alignment pads to that many characters, on the left when positive and on the right when
// negative.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarn::Localization {

// None when the text is not a valid composite format or an item's index has no argument.
std::optional<std::string> FormatComposite(std::string_view format, const std::vector<std::string>& args);

}  // namespace Zarn::Localization
