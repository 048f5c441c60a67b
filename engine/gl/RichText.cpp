/*
 * Turns UTF-8 text into code points with a tint for each. The bytes are decoded first, so tags are
 * looked for among code points rather than bytes. Colour tags push and pop a stack whose top tints
 * each character kept; the other known tags are dropped without effect, and anything unrecognised
 * is copied out as text.
 */
#include "engine/gl/RichText.h"

#include <array>
#include <cctype>
#include <optional>

namespace engine::gl {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Gives -1 for a character that is not a hex digit, which ParseColor takes as a broken colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the value with or without double quotes around it. Names match exactly, in lower case;
// nullopt makes the caller leave the whole tag in the text.
std::optional<glm::vec4> ParseColor(std::string_view value) {
    // A lone quote is both first and last character, so the size test keeps it from passing as a
    // pair.
    if (!value.empty() && value.front() == '"' && value.size() >= 2 && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::array<int, 8> digits{};
        for (std::size_t i = 0; i < hex.size(); ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        // Dividing one digit by 15 equals doubling it and dividing by 255: 8 gives 8 / 15 = 0.533,
        // the same as 88 hex, 136 / 255.
        if (hex.size() == 3) return glm::vec4(digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f, 1.0f);
        auto byte = [&](std::size_t i) {
            return static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f;
        };
        return glm::vec4(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f);
    }
    struct Named {
        std::string_view name;
        glm::vec4 color;
    };
    static constexpr std::array<Named, 13> names = {{
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
    }};
    for (const Named& named : names)
        if (named.name == value) return named.color;
    return std::nullopt;
}

// The size is checked but never converted, since it has no effect: "12.5" passes, "-5" and "50%"
// do not.
bool IsNumber(std::string_view value) {
    if (value.empty()) return false;
    for (char c : value)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // A length left at 0 marks a byte that cannot start a character, such as a stray
        // continuation byte.
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        }
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not characters.
        static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (code < minimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            ok = false;
        // Skipping one byte, not the sequence's length, keeps a good character that follows a
        // broken one: E2 82 41 gives two replacements and then "A".
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

StyledText ParseRichText(std::string_view utf8, bool rich) {
    StyledText styled;
    const std::u32string text = DecodeUtf8(utf8);
    // The white at the bottom is never popped, so back() stays valid after surplus closing tags.
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == U'<') {
            const std::size_t close = text.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::string tag;
                // The cast to char drops high bits: U+0162 would become 0x62, "b", and pass as a
                // bold tag without this flag.
                bool ascii = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (text[k] > 0x7F) ascii = false;
                    tag.push_back(static_cast<char>(text[k]));
                }
                bool known = false;
                if (ascii) {
                    const std::string_view t = tag;
                    if (t == "b" || t == "/b" || t == "i" || t == "/i" || t == "/size") {
                        known = true;
                    } else if (t.starts_with("size=")) {
                        known = IsNumber(t.substr(5));
                    } else if (t.starts_with("color=")) {
                        if (auto color = ParseColor(t.substr(6))) {
                            colors.push_back(*color);
                            known = true;
                        }
                    } else if (t == "/color") {
                        if (colors.size() > 1) colors.pop_back();
                        known = true;
                    }
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Text and tints grow together, which keeps their lengths equal. After an unknown tag just
        // its "<" is copied, so a real tag further on is still found.
        styled.text.push_back(text[i]);
        styled.tints.push_back(colors.back());
        ++i;
    }
    return styled;
}

}  // namespace engine::gl
