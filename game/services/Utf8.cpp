/*
 * Walks UTF-8 bytes character by character, taking each step's size from the lead byte. Counting
 * and cutting need that size alone, while upper-casing decodes each character to a code point,
 * maps it and encodes it again. The functions share no state and can be called in any order.
 */
#include "game/services/Utf8.h"

namespace {

// Length of the character starting with `lead`; 1 for a stray byte, so broken text still moves on.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // The shift leaves the marker bits 110, 1110 or 11110: 0xc5 >> 5 is 6, so two bytes. A
    // continuation byte such as 0x82 matches none of them and counts as 1.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;
}

char32_t Decode(std::string_view text, std::size_t at, std::size_t length) {
    const auto b = [&](std::size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[at + k]));
    };
    switch (length) {
        case 2:
            // The lead byte gives the high bits, each following byte six more: 0xc5 0x82 becomes
            // (5 << 6) | 2 = 0x142.
            return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
        case 3:
            return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
        default:
            return b(0);
    }
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xe0 && c <= 0xfe && c != 0xf7) return c - 0x20;
    // The capital of 0xff lies outside Latin-1, so subtracting 0x20 would give the wrong letter.
    if (c == 0xff) return 0x178;
    // Latin Extended-A pairs: upper case on the even code point, except the runs that start odd.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14a && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // Here the odd code point is the capital: 0x142 becomes 0x141, and 0x141 stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e)) return (c & 1) ? c : c - 1;
    // Final sigma shares the capital of ordinary sigma; this must precede the Greek range, which
    // would turn it into 0x3a2.
    if (c == 0x3c2) return 0x3a3;
    if (c >= 0x3b1 && c <= 0x3c9) return c - 0x20;
    if (c >= 0x430 && c <= 0x44f) return c - 0x20;
    if (c >= 0x450 && c <= 0x45f) return c - 0x50;
    return c;
}

}  // namespace

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i])))
        ++count;
    return count;
}

std::string Utf8::Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n)
        i += SequenceLength(static_cast<unsigned char>(text[i]));
    // A character cut off at the end of the text can carry i past the size, hence the clamp.
    return std::string(text.substr(0, i < text.size() ? i : text.size()));
}

std::string Utf8::Upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // A sequence cut off by the end of the text is taken as one byte, so Decode doesn't read
        // beyond the view.
        if (i + length > text.size()) length = 1;
        Encode(ToUpper(Decode(text, i, length)), out);
        i += length;
    }
    return out;
}
