/*
 * Hands out GL texture ids from two stores. Textures with pixels are kept by address and uploaded
 * again when their fingerprint changes; those with only a name go through Named, which asks Images
 * first and then the resources folder. Both ways end in Upload, which builds the mipmap chain with
 * HalfSize. Prune drops idle or vanished textures of the first store only, while named images stay
 * until the cache is destroyed. Nearly all of this makes GL calls, so the context must be current,
 * for the destructor too.
 */
#include "engine/gl/TextureCache.h"

#include <algorithm>
#include <filesystem>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Images.h"

namespace engine::gl {

TextureCache::~TextureCache() {
    for (auto& [texture, entry] : entries_)
        glDeleteTextures(1, &entry.id);
    for (auto& [name, image] : files_)
        if (image.id) glDeleteTextures(1, &image.id);
}

// Given an existing id, it replaces that texture's image and returns the same id. `rgba` must hold
// width * height * 4 bytes. The texture is left bound.
GLuint TextureCache::Upload(GLuint id, int width, int height, const std::uint8_t* rgba) {
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows from the top go in as they are: the shaders read v = 0 at the bottom, so images are flipped in
    // the texture coordinate instead (see the mesh shader).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The smaller levels are made here: the software renderer makes them by drawing into the texture, and
    // then waits for every queued draw each time a frame samples it.
    std::vector<std::uint8_t> level(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    int levels = 1;
    while (width > 1 || height > 1) {
        // HalfSize needs the size of the level it reads, so it runs before width and height are
        // halved. A 5 by 2 image goes to 2 by 1, then 1 by 1: three levels, the last with index 2.
        level = HalfSize(level, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, levels++, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    // Matters when an id is reused for a smaller image: going from 64 by 64 to 16 by 16 leaves the
    // old levels 5 and 6 in place, and this keeps sampling at level 4 or below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

std::vector<std::uint8_t> TextureCache::HalfSize(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // Halving rounds down but never below 1. Of five columns the first four are averaged into two
    // and the fifth is not read.
    const int w = std::max(width / 2, 1);
    const int h = std::max(height / 2, 1);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(w) * h * 4);
    auto at = [&](int x, int y, int c) {
        // The clamp only acts when a side is 1 pixel long; that row or column is then counted
        // twice.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<int>(rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                // Adding 2 before dividing rounds to the nearest value: 10, 10, 11 and 11 sum to
                // 42, which gives 11 instead of 10.
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                at(2 * x + 1, 2 * y + 1, c);
                half[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return half;
}

// Reads a spread of bytes instead of the whole image, as Get computes this on each call for a
// texture with pixels. A 256 by 256 image has 262144 bytes, so the step is 4096 and 64 bytes are
// read. The size and byte count are mixed in too.
std::uint64_t TextureCache::Fingerprint(const Texture& texture) {
    std::uint64_t hash =
        static_cast<std::uint64_t>(texture.width) * 1000003u + static_cast<std::uint64_t>(texture.height);
    const std::size_t n = texture.pixels.size();
    const std::size_t step = n > 64 ? n / 64 : 1;
    for (std::size_t i = 0; i < n; i += step)
        hash = hash * 1099511628211ull ^ texture.pixels[i];
    return hash ^ n;
}

GLuint TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return 0;
    const GLuint id = Get(*texture);
    // Notes the owner without keeping it alive, so that Prune can tell when the texture is gone. A
    // texture shown by name has no entry here, and nothing is noted.
    if (auto found = entries_.find(texture.get()); found != entries_.end()) {
        found->second.owner = texture;
        found->second.shared = true;
    }
    return id;
}

GLuint TextureCache::Get(const Texture& texture) {
    // Widened to size_t before multiplying, so large sizes do not overflow an int. Pixels that are
    // too few count as none, and the name is tried instead.
    const bool hasPixels = texture.width > 0 && texture.height > 0 &&
                           texture.pixels.size() >= static_cast<std::size_t>(texture.width) *
                                                        static_cast<std::size_t>(texture.height) * 4;
    if (!hasPixels) return texture.name.empty() ? 0 : Named(texture.name).id;
    Entry& entry = entries_[&texture];
    entry.lastUsed = frame_;
    const std::uint64_t fingerprint = Fingerprint(texture);
    // The old id is passed back in, so a texture whose pixels change keeps its id.
    if (!entry.id || entry.fingerprint != fingerprint) {
        entry.id = Upload(entry.id, texture.width, texture.height, texture.pixels.data());
        entry.fingerprint = fingerprint;
    }
    return entry.id;
}

TextureCache::Image TextureCache::Named(const std::string& name) {
    // Names come from the content; still, none may reach outside the resources folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return {};
    if (auto found = files_.find(name); found != files_.end()) return found->second;
    Image image;
    // An image made in code wins over a file of the same name. It is uploaded once and not
    // compared again, unlike the textures in Get.
    if (const std::shared_ptr<const Texture> made = Images::Find(name)) {
        if (made->width > 0 && made->height > 0 &&
            made->pixels.size() >= static_cast<std::size_t>(made->width) * static_cast<std::size_t>(made->height) * 4)
            image = {Upload(0, made->width, made->height, made->pixels.data()), made->width, made->height};
        files_.emplace(name, image);
        return image;
    }
    // The empty extension comes last and serves names that already carry their own. A file that
    // exists but cannot be decoded ends the search, and the miss is stored like any other result.
    for (const char* extension : {".png", ".jpg", ""}) {
        const std::filesystem::path path = Resources::Root() / (name + extension);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        int width = 0;
        int height = 0;
        int channels = 0;
        // Asks for four channels whatever the file has, because Upload reads RGBA.
        stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (!pixels) {
            Log::Warning("texture " + path.string() + ": " + stbi_failure_reason());
            break;
        }
        image = {Upload(0, width, height, pixels), width, height};
        // GL has copied the pixels by the time Upload returns, so they can be freed here.
        stbi_image_free(pixels);
        break;
    }
    files_.emplace(name, image);
    return image;
}

// Dropped textures lose their GL id, and a later Get makes a new one, so ids should be fetched
// anew and not held across this call.
void TextureCache::Prune(std::uint64_t frame, std::uint64_t idleFrames) {
    frame_ = frame;
    std::erase_if(entries_, [&](auto& item) {
        const Entry& entry = item.second;
        // A shared texture that is gone may be followed by another at its address.
        const bool gone = entry.shared && entry.owner.expired();
        // Frame numbers must not go back, since the unsigned difference would wrap and drop the
        // entry.
        if (!gone && frame - entry.lastUsed <= idleFrames) return false;
        glDeleteTextures(1, &entry.id);
        return true;
    });
}

}  // namespace engine::gl
