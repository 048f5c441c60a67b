#pragma once
// Gathers the boxes and flat panels of one stretch of scenery and makes one mesh per look (lit, matte, flat,
// blended) with the colours in its vertices: a road block's roadside is built once and draws in two or three
// draws. Faces nobody can see are left out: the underside of a box standing on the ground, every face of a
// panel but its front, and for scenery seen only from the road, what the road cannot see.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace content {

class BoxBatch {
public:
    // Lit has a soft sheen, Matte none (the ground: a sheen per vertex would streak along its triangles).
    enum class Look { Lit, Matte, Flat, Blended };

    // A box of `size` centred at `center`; a box whose bottom rests on the ground gets no bottom face, and
    // the face toward `away` (one hidden inside what the box touches, when given) is left out too.
    void Add(const engine::Color& color, const glm::vec3& size, const glm::vec3& center,
             Look look = Look::Lit, const glm::vec3& away = glm::vec3(0.0f));
    // One face of a box, centred at `center`, facing along `normal` (an axis: window panes, lane paint).
    void AddPanel(const engine::Color& color, const glm::vec3& size, const glm::vec3& center,
                  const glm::vec3& normal, Look look = Look::Flat);

    // The batch is seen only from the road: from within `halfWidth` of its middle line, looking ahead along
    // +x. Faces turned ahead are left out then, and so is the face of a box beside the road that is turned
    // away from it.
    void SeenFromRoad(float halfWidth) { roadHalfWidth_ = halfWidth; }

    bool Empty() const { return meshes_.empty(); }
    // The mesh of one look, or null when nothing of that look was added.
    std::shared_ptr<engine::Mesh> MeshOf(Look look) const;

    // One child per look under `parent`, named `name` and a number.
    void Build(engine::Object& parent, const std::string& name) const;

private:
    engine::Mesh& Target(Look look);
    bool Seen(const glm::vec3& normal, const glm::vec3& center, const glm::vec3& half) const;
    float roadHalfWidth_ = 0.0f;
    std::map<Look, std::shared_ptr<engine::Mesh>> meshes_;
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
