/*
 * Draws a picture from a player id's hash alone, so the same id gives the same picture on every
 * run, and converts pictures to and from PNG. Pixels are four bytes each, RGBA, row by row without
 * padding, in all three methods. The low 24 hash bits choose the colour and the next 15 the
 * pattern.
 */
#include "platform/gameservices/Avatar.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace platform::gameservices {

namespace {

// The product wraps modulo 2^64, as unsigned arithmetic does. Bytes are taken unsigned, so ids
// outside ASCII hash alike whether or not char is signed.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The PNG writer's callback: `context` is the output vector passed by EncodePng, and appending
// keeps the data in order if it comes in pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Image Avatar::Generate(std::string_view playerId) {
    const std::uint64_t hash = Fnv1a(playerId);
    // Seven bits plus 60 give 60 to 187, so the colour always stays darker than the background's
    // 235. A low byte of 0xff gives 127 + 60 = 187.
    const std::uint8_t r = static_cast<std::uint8_t>(60 + (hash & 0x7f));
    const std::uint8_t g = static_cast<std::uint8_t>(60 + ((hash >> 8) & 0x7f));
    const std::uint8_t b = static_cast<std::uint8_t>(60 + ((hash >> 16) & 0x7f));
    Image image;
    image.width = kSize;
    image.height = kSize;
    image.pixels.assign(static_cast<std::size_t>(kSize * kSize * 4), 235);
    constexpr int cells = 5;
    constexpr int margin = 1;
    // Rounded down; leftover pixels stay background at the right and bottom edges.
    const int cell = (kSize - 2 * margin) / cells;
    for (int cy = 0; cy < cells; ++cy) {
        for (int cx = 0; cx < cells; ++cx) {
            // Columns 3 and 4 mirror 1 and 0, so the picture reads as a face-like symbol.
            const int source = cx < 3 ? cx : cells - 1 - cx;
            // Each row uses three bits, from 24 up to 24 + 12 + 2 = 38. For row 2, column 4,
            // source is 0 and the bit is 30, the same as for column 0.
            const bool on = ((hash >> (24 + cy * 3 + source)) & 1u) != 0;
            if (!on) continue;
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    const int px = margin + cx * cell + x;
                    const int py = margin + cy * cell + y;
                    std::uint8_t* p = &image.pixels[static_cast<std::size_t>((py * kSize + px) * 4)];
                    p[0] = r;
                    p[1] = g;
                    p[2] = b;
                }
            }
        }
    }
    // The fill above also set alpha to 235; this makes every pixel opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

std::vector<std::uint8_t> Avatar::EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width * image.height * 4))
        return out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.pixels.data(),
                           image.width * 4);
    return out;
}

std::optional<Image> Avatar::DecodePng(const std::vector<std::uint8_t>& bytes) {
    // The size limit also keeps the cast to int below in range.
    if (bytes.empty() || bytes.size() > (1u << 24)) return std::nullopt;
    int width = 0;
    int height = 0;
    int channels = 0;
    const int size = static_cast<int>(bytes.size());
    // Reads only the header, so a small file that claims huge dimensions is refused before its
    // pixels are allocated.
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) return std::nullopt;
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024) return std::nullopt;
    // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
    // count, so the sizes below use 4.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width * height * 4));
    std::memcpy(image.pixels.data(), pixels, image.pixels.size());
    stbi_image_free(pixels);
    return image;
}

}  // namespace platform::gameservices
