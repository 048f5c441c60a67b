#pragma once
// An image a material shows. Files are known by name (the backend loads them); images made in code (glyph
// atlases, decals) carry their RGBA8 pixels, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace engine
