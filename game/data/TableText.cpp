/*
 * Turns table text into lines, cells and numbers without using the device's language settings.
 * NonEmptyLines copies each line into its own string, while Cells and Split return views into the
 * text they are given, so that text must outlive them. ReadInt and ReadFloat trim a cell, check
 * its characters themselves and give nullopt for text that does not fit as a whole, so a caller
 * can tell a bad cell from a stored 0.
 */
#include "game/data/TableText.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace TableText {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<std::string> NonEmptyLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Runs one step past the end so that a last line without a line break is still added.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) lines.emplace_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

std::vector<std::string_view> Cells(std::string_view line) {
    return Split(line, '\t');
}

std::vector<std::string_view> Split(std::string_view text, char splitChar) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(splitChar, start);
        if (end == std::string_view::npos) {
            // An empty text therefore gives one empty item, not an empty list.
            items.push_back(text.substr(start));
            return items;
        }
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<int> ReadInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops long digit runs before they overflow 64 bits, yet lets 2147483648 through because
        // it is valid with a minus sign; the check after the loop refuses it without one.
        if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> ReadFloat(std::string_view text) {
    text = Trim(text);
    // from_chars takes neither a leading plus nor commas, so the text is rebuilt without them:
    // "+1,234.5" becomes "1234.5".
    std::string clean;
    clean.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') clean += '-';
        ++i;
    }
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            clean += text[i];
            digits = true;
        } else if (text[i] == ',' && digits) {
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            clean += text[i];
            digits = true;
        }
    }
    // Refuses a lone sign or point; ".5" and "5." both pass.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        const std::size_t exponentStart = i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            clean += text[i];
        if (i == exponentStart) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (error != std::errc() || end != clean.data() + clean.size()) return std::nullopt;
    return value;
}

}  // namespace TableText
