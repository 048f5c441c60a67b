#pragma once
// Line handling shared by the localization files: lines cut at LF (a CR before it dropped), blanks and
// comments skipped, "key = value" pairs trimmed, backslash escapes in values.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"

namespace Zarn::Localization::ResourceText {

// The folder of the built-in resources that the localization framework reads.
inline constexpr std::string_view Folder = "localization/";

std::string_view Trim(std::string_view text);
// "\n" a line break, "\t" a tab, "\\" a backslash; any other backslash stays as it is.
std::string Unescape(std::string_view text);
// Calls `line` with every line that is neither empty nor a comment ("#" first), trimmed, and its number.
void ForEachLine(std::string_view text, const std::function<void(std::string_view, int)>& line);
// Reports a line that does not parse; the caller skips it.
void ReportBadLine(std::string_view source, int number, std::string_view why);

}  // namespace Zarn::Localization::ResourceText
