#pragma once
// Gathers the boxes of one stretch of scenery by colour and look, then makes one mesh per colour under a
// parent: a road block's roadside draws in a handful of meshes instead of hundreds.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "content/race/RaceLook.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace content {

class BoxBatch {
public:
    enum class Look { Lit, Flat, Blended };

    void Add(const engine::Color& color, const glm::vec3& size, const glm::vec3& center,
             Look look = Look::Lit) {
        pieces_[{look, color.r, color.g, color.b, color.a}].push_back({size, center});
    }

    // One child per colour, named `name` and a number.
    void Build(engine::Object& parent, const std::string& name) const {
        int index = 0;
        for (const auto& [key, pieces] : pieces_) {
            const auto [look, r, g, b, a] = key;
            const engine::Color color(r, g, b, a);
            auto material = look == Look::Lit    ? LitMaterial(color)
                            : look == Look::Flat ? FlatMaterial(color)
                                                 : BlendedMaterial(color);
            AddBoxes(parent, name + std::to_string(index++), pieces, {}, std::move(material));
        }
    }

private:
    using Key = std::tuple<Look, float, float, float, float>;
    std::map<Key, std::vector<BoxPiece>> pieces_;
};

// A repeatable stream of numbers for laying out scenery, apart from the game's own random sequence.
class Scatter {
public:
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    // In [0, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFFu) / 16777216.0f;
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }
    int Pick(int count) { return static_cast<int>(Next() * static_cast<float>(count)) % count; }

private:
    unsigned state_;
};

}  // namespace content
