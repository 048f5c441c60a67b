/*
 * Appends JSON scalars and strings to the end of a growing text. Numbers go through std::to_chars,
 * which ignores the locale, so the decimal separator is a point on any machine. Strings are copied
 * in runs, with escapes and replacement characters put in between.
 */
#include "platform/json/Writer.h"

#include <array>
#include <charconv>
#include <cmath>

namespace platform::json::detail {

namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one (overlong forms,
// surrogates and code points above U+10FFFF included).
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // Only the second byte has a range that depends on the lead byte. E0 needs at least A0 and F0
    // at least 90 to rule out overlong forms; ED stops at 9F to exclude surrogates and F4 at 8F to
    // stay within U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

template <class Number>
void AppendChars(std::string& out, Number number) {
    // The longest shortest-form double takes 24 characters and a 64-bit integer at most 20, so
    // to_chars cannot run out of room and its error code needs no check.
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    out.append(buffer.data(), result.ptr);
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Copy the longest run that needs no escaping in one go.
        std::size_t run = i;
        while (run < text.size()) {
            const auto c = static_cast<unsigned char>(text[run]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(text.substr(i));
            if (length == 0) {
                // Only one byte is skipped, so scanning resumes at the very next one and a valid
                // character after a stray byte is kept. A cut-off E2 82 yields two replacement
                // characters.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
        ++i;
    }
    out += '"';
}

void AppendSigned(std::string& out, std::int64_t number) {
    AppendChars(out, number);
}

void AppendUnsigned(std::string& out, std::uint64_t number) {
    AppendChars(out, number);
}

bool AppendDouble(std::string& out, double number) {
    if (!std::isfinite(number)) return false;
    AppendChars(out, number);
    return true;
}

// Kept apart from AppendDouble because the shortest text depends on the type: 0.1f gives 0.1 here,
// but widened to double it would give 0.10000000149011612.
bool AppendFloat(std::string& out, float number) {
    if (!std::isfinite(number)) return false;
    AppendChars(out, number);
    return true;
}

}  // namespace platform::json::detail
