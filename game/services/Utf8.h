#pragma once
// UTF-8 helpers for names shown on the boards: length in characters, cutting at a character boundary and
// upper-casing Latin, Greek and Cyrillic letters (other characters stay as they are).
#include <cstddef>
#include <string>
#include <string_view>

class Utf8 {
public:
    static std::size_t Length(std::string_view text);
    // The first `count` characters.
    static std::string Prefix(std::string_view text, std::size_t count);
    static std::string Upper(std::string_view text);
};
