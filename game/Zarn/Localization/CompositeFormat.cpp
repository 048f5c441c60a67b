/*
 * Expands a composite format in one pass from left to right, with `at` as the cursor that the
 * helpers advance. Plain characters and doubled braces are copied, and each item is parsed,
 * checked against the arguments and appended with its padding. Any syntax error drops the partial
 * output and returns none.
 */
#include "game/Zarn/Localization/CompositeFormat.h"

#include <cstddef>

namespace Zarn::Localization {

namespace {

constexpr int kMaxNumber = 1000000;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte letter takes
// one column of padding.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipSpaces(std::string_view format, std::size_t& at) {
    while (at < format.size() && format[at] == ' ')
        ++at;
}

// Digits at `at`; none when there are none or the number is absurdly large.
std::optional<int> ReadNumber(std::string_view format, std::size_t& at) {
    if (at >= format.size() || !IsDigit(format[at])) return std::nullopt;
    int value = 0;
    while (at < format.size() && IsDigit(format[at])) {
        value = value * 10 + (format[at] - '0');
        // Checked after every digit, so value stays below 1000000 before the next multiplication
        // and cannot overflow an int.
        if (value >= kMaxNumber) return std::nullopt;
        ++at;
    }
    return value;
}

}  // namespace

std::optional<std::string> FormatComposite(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        if (c == '}') {
            if (at + 1 < format.size() && format[at + 1] == '}') {
                out += '}';
                at += 2;
                continue;
            }
            // A lone closing brace outside an item is an error.
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++at;
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '{') {
            out += '{';
            at += 2;
            continue;
        }
        ++at;
        // No spaces are skipped before the index, so "{ 0}" is rejected while "{0 , -5 }" is
        // accepted.
        const std::optional<int> index = ReadNumber(format, at);
        if (!index) return std::nullopt;
        SkipSpaces(format, at);
        int alignment = 0;
        if (at < format.size() && format[at] == ',') {
            ++at;
            SkipSpaces(format, at);
            const bool left = at < format.size() && format[at] == '-';
            if (left) ++at;
            const std::optional<int> width = ReadNumber(format, at);
            if (!width) return std::nullopt;
            alignment = left ? -*width : *width;
            SkipSpaces(format, at);
        }
        if (at < format.size() && format[at] == ':') {
            // The first closing brace ends the item, so "{0:N}}}" yields the argument followed by
            // one literal brace.
            while (at < format.size() && format[at] != '}') {
                if (format[at] == '{') return std::nullopt;
                ++at;
            }
        }
        if (at >= format.size() || format[at] != '}') return std::nullopt;
        ++at;
        if (static_cast<std::size_t>(*index) >= args.size()) return std::nullopt;
        const std::string& arg = args[static_cast<std::size_t>(*index)];
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t length = CodePoints(arg);
        // For "abc", "{0,5}" puts two spaces before and "{0,-5}" two after; a longer argument is
        // never cut, and the test keeps the unsigned subtraction from wrapping.
        const std::size_t pad = width > length ? width - length : 0;
        if (alignment > 0) out.append(pad, ' ');
        out += arg;
        if (alignment < 0) out.append(pad, ' ');
    }
    return out;
}

}  // namespace Zarn::Localization
