#pragma once
// Images made in code and known by name, for content that has no picture file: a sprite or a texture named
// here is drawn from these pixels. A file of the same name in the resources is not looked for.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

class Images {
public:
    static void Register(std::string name, std::shared_ptr<const Texture> image) {
        images_[std::move(name)] = std::move(image);
    }
    // Null when no image of that name was registered.
    static std::shared_ptr<const Texture> Find(std::string_view name) {
        const auto found = images_.find(name);
        return found == images_.end() ? nullptr : found->second;
    }
    static void Clear() { images_.clear(); }

private:
    static inline std::map<std::string, std::shared_ptr<const Texture>, std::less<>> images_;
};

}  // namespace engine
