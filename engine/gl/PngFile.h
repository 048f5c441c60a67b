#pragma once
// Writes a picture (RGBA8, rows from the top) as an opaque PNG file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::gl {

// False, with the reason in `error`, when the file could not be written.
bool WritePng(const std::filesystem::path& file, int width, int height, std::vector<std::uint8_t> rgba,
              std::string& error);

}  // namespace engine::gl
