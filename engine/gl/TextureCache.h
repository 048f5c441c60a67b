#pragma once
// The GPU copies of the engine's textures: images made in code are uploaded from their pixels (again when
// they change); a texture that is only a name is read from the resources folder ("<name>.png" or ".jpg"),
// once. A texture that cannot be had draws as none (the material's colour alone).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/Texture.h"

namespace engine::gl {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Image {
        GLuint id = 0;
        int width = 0;
        int height = 0;
    };

    // 0 when there is nothing to show.
    GLuint Get(const std::shared_ptr<const Texture>& texture);
    GLuint Get(const Texture& texture);
    // An image file of the resources by name (sprites); id 0 when there is none.
    Image Named(const std::string& name);
    void Prune(std::uint64_t frame, std::uint64_t idleFrames = 600);

    // Uploads RGBA8 pixels (rows from the top) into `id`, made when 0; repeat wrapping, linear filtering.
    static GLuint Upload(GLuint id, int width, int height, const std::uint8_t* rgba);
    // The next smaller mipmap level of RGBA8 pixels: each pixel the mean of two by two (edges repeat).
    static std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& rgba, int width, int height);

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t fingerprint = 0;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<const Texture> owner;
        bool shared = false;
    };
    static std::uint64_t Fingerprint(const Texture& texture);

    std::unordered_map<const Texture*, Entry> entries_;
    // Name -> image read from a file (id 0: tried and missing).
    std::unordered_map<std::string, Image> files_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::gl
