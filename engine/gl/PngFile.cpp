#include "engine/gl/PngFile.h"

#include <stb_image_write.h>

namespace engine::gl {

bool WritePng(const std::filesystem::path& file, int width, int height, std::vector<std::uint8_t> rgba,
              std::string& error) {
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < size) {
        error = "no picture to write";
        return false;
    }
    // A window has no see-through parts; the framebuffer's alpha means nothing in a screenshot.
    for (std::size_t i = 3; i < size; i += 4)
        rgba[i] = 255;
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "could not write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine::gl
