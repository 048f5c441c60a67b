/*
 * Cuts a localization text into meaningful lines and hands them to a callback, with helpers for
 * trimming, escapes and warnings. Line numbers count skipped lines too, so a warning points at the
 * real place in the file.
 */
#include "game/Zarn/Localization/ResourceText.h"

#include "engine/core/Log.h"

namespace Zarn::Localization::ResourceText {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Pairs are consumed from left to right, so two backslashes followed by "n" give a
        // backslash and an "n", not a line break. A lone backslash at the end is kept.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void ForEachLine(std::string_view text, const std::function<void(std::string_view, int)>& line) {
    int number = 0;
    std::size_t start = 0;
    // Using <= also visits the empty piece after a final LF, which is then skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        ++number;
        const std::string_view trimmed = Trim(raw);
        // A UTF-8 byte order mark would hide a "#" or become part of the first key, so it is
        // removed and the rest trimmed again.
        if (number == 1 && trimmed.starts_with("\xEF\xBB\xBF")) {
            const std::string_view rest = Trim(trimmed.substr(3));
            if (!rest.empty() && rest.front() != '#') line(rest, number);
        } else if (!trimmed.empty() && trimmed.front() != '#') {
            line(trimmed, number);
        }
        start = end + 1;
    }
}

void ReportBadLine(std::string_view source, int number, std::string_view why) {
    engine::Log::Warning(std::string(source) + ":" + std::to_string(number) + ": " + std::string(why) +
                         "; line skipped");
}

}  // namespace Zarn::Localization::ResourceText
