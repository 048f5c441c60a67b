#pragma once
// Player pictures of the local game services: a small image drawn from the player id (the same id always
// gives the same picture), and PNG encoding and decoding for the game's avatar files.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::gameservices {

struct Image {
    int width = 0;
    int height = 0;
    // RGBA8, rows from the top.
    std::vector<std::uint8_t> pixels;
};

class Avatar {
public:
    static constexpr int kSize = 32;

    // A mirrored 5 x 5 pattern in a colour taken from the id, on a light background.
    static Image Generate(std::string_view playerId);
    static std::vector<std::uint8_t> EncodePng(const Image& image);
    // Nothing for bytes that are not a PNG (or any image stb reads), or an image above 1024 x 1024.
    static std::optional<Image> DecodePng(const std::vector<std::uint8_t>& bytes);
};

}  // namespace platform::gameservices
