/*
 * Turns boxes and panels into quads, gathered in one mesh per look. Add and AddPanel ask Seen
 * which faces to keep and AddFace appends them to the mesh that Target finds or creates; Build
 * then hangs each mesh on a child object with a matching material. Culling happens as shapes are
 * added, so SeenFromRoad has to be called before them.
 */
#include "content/world/BoxBatch.h"

#include <cmath>

#include "content/race/RaceLook.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

// A box's bottom this close to the ground is never seen.
constexpr float kGroundContact = 0.05f;

const glm::vec3 kFaces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// One face of a box of half size `half` around `center`, wound clockwise seen from the front (the way the
// engine's own box is built).
void AddFace(engine::Mesh& mesh, const engine::Color& color, const glm::vec3& center, const glm::vec3& half,
             const glm::vec3& normal, bool offset) {
    // The up axis must not be parallel to the normal, or the cross product would be zero; top and
    // bottom faces therefore use z. For normal (0, 0, -1) the side axis is +x, which gives the
    // corners their clockwise order.
    const glm::vec3 upAxis = normal.y != 0.0f ? glm::vec3(0, 0, normal.y) : glm::vec3(0, 1, 0);
    const glm::vec3 sideAxis = glm::cross(normal, upAxis);
    const glm::vec3 up = upAxis * half;
    const glm::vec3 side = sideAxis * half;
    // A box passes its middle, so the face moves out by half the size; a panel's centre already
    // lies on its face.
    const glm::vec3 at = offset ? center + normal * half : center;
    // Taken before the corners are pushed, so the indices point at this face's own four vertices.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 corners[4] = {at - side - up, at - side + up, at + side + up, at + side - up};
    const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
        mesh.colors.push_back(color);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

std::shared_ptr<engine::Material> MaterialOf(BoxBatch::Look look) {
    const engine::Color white(1.0f);
    switch (look) {
        case BoxBatch::Look::Lit: {
            auto material = SceneryMaterial(white);
            // A soft sheen: the colours live in the vertices, the highlight is the same for all.
            material->SetColor("_SpecularColor", {0.55f, 0.55f, 0.55f, 1.0f});
            return material;
        }
        case BoxBatch::Look::Matte:
            return MatteMaterial(white);
        case BoxBatch::Look::Flat:
            return FlatMaterial(white);
        case BoxBatch::Look::Blended:
            return BlendedMaterial(white);
    }
    return FlatMaterial(white);
}

}  // namespace

engine::Mesh& BoxBatch::Target(Look look) {
    auto& mesh = meshes_[look];
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    return *mesh;
}

// A width of 0 turns the culling off. With 8, a box at z = 12 and 6 deep starts at 9, beside the
// road, and loses its +z face; one at z = 7 and 4 deep starts at 5 and keeps both.
bool BoxBatch::Seen(const glm::vec3& normal, const glm::vec3& center, const glm::vec3& half) const {
    if (roadHalfWidth_ <= 0.0f) return true;
    if (normal.x > 0.0f) return false;
    const bool beside = std::abs(center.z) - std::abs(half.z) >= roadHalfWidth_;
    return !(beside && normal.z * center.z > 0.0f);
}

void BoxBatch::Add(const engine::Color& color, const glm::vec3& size, const glm::vec3& center, Look look,
                   const glm::vec3& away) {
    engine::Mesh& mesh = Target(look);
    const glm::vec3 half = size * 0.5f;
    const bool onGround = center.y - half.y <= kGroundContact;
    for (const glm::vec3& normal : kFaces) {
        // `away` is compared exactly, so it must be a unit axis; the default zero vector matches
        // no face.
        if ((onGround && normal.y < 0.0f) || normal == away || !Seen(normal, center, half)) continue;
        AddFace(mesh, color, center, half, normal, true);
    }
}

void BoxBatch::AddPanel(const engine::Color& color, const glm::vec3& size, const glm::vec3& center,
                        const glm::vec3& normal, Look look) {
    // Seen comes first so that a hidden panel doesn't leave an empty mesh behind, which Empty and
    // Build would count.
    if (Seen(normal, center, size * 0.5f)) AddFace(Target(look), color, center, size * 0.5f, normal, false);
}

std::shared_ptr<engine::Mesh> BoxBatch::MeshOf(Look look) const {
    const auto found = meshes_.find(look);
    return found == meshes_.end() ? nullptr : found->second;
}

void BoxBatch::Build(engine::Object& parent, const std::string& name) const {
    int index = 0;
    for (const auto& [look, mesh] : meshes_) {
        // Numbers follow the order of the looks present, so a batch with Flat alone starts at 0.
        // The mesh is shared with the renderer, not copied.
        mesh->name = name + std::to_string(index);
        engine::Object& child = Child(parent, mesh->name);
        auto& renderer = child.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetSharedMaterial(MaterialOf(look));
        ++index;
    }
}

}  // namespace content
