#pragma once
// The GPU copies of the engine's meshes, made on first draw and made again when a mesh's vertices change.
// A mesh nobody holds any more, or one not drawn for a while, is let go. For the world's camera, triangles
// that reach far along the way ahead (a road block, a ground plane) are cut into pieces of at most MaxEdge
// metres along it, so that the world bend curves them instead of tilting them flat (objects standing on them
// would sink in). Extents across the way need no cuts: the bend does not change sideways. The interface's
// meshes, never bent, and small meshes stay as they are.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gl/GpuMesh.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

class MeshCache {
public:
    // A mesh as uploaded, with what the renderer needs to cull and batch it.
    struct Uploaded {
        GpuMesh gpu;
        // The vertices and triangles the GPU holds, for merging small meshes into one draw.
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        // A sphere around the vertices, in the mesh's own units.
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        // Some vertex has a highlight colour of its own.
        bool specular = false;
    };

    // Null for a mesh a backend must not upload (see Mesh::IsValid) or one without triangles. `ahead` is the
    // way ahead in the mesh's own units, scaled by how the mesh is drawn (the transpose of its world
    // rotation-and-scale times the world direction), so that dot(edge, ahead) is an edge's length along the
    // way in metres; zero asks for the mesh as it is.
    const Uploaded* Get(const std::shared_ptr<Mesh>& mesh, glm::vec3 ahead = glm::vec3(0.0f));
    // Once a frame: forgets the meshes that are gone or unused for `idleFrames`.
    void Prune(std::uint64_t frame, std::uint64_t idleFrames = 300);
    std::size_t Size() const { return entries_.size(); }

    static constexpr float MaxEdge = 25.0f;
    static constexpr std::size_t MaxTriangles = 3000;

    // Vertices as uploaded: missing normals are made from the triangles, missing uvs are zero.
    static std::vector<Vertex> Vertices(const Mesh& mesh);
    // Splits every edge reaching further than `maxEdge` along `ahead` (see Get) at its middle, pass after
    // pass, keeping neighbours joined (an edge is split for both triangles or for neither); stops before it
    // has added more than `maxTriangles` (a merged roadside of thousands still gets its long rails cut).
    static void Subdivide(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, glm::vec3 ahead,
                          float maxEdge, std::size_t maxTriangles);
    // A cheap fingerprint of a mesh's sizes and a sample of its vertices.
    static std::uint64_t Fingerprint(const Mesh& mesh);

private:
    // A mesh's bounds, measured again only when its fingerprint changes: walking every vertex of every
    // mesh for every camera each frame costs more than drawing the small ones.
    struct Shape {
        std::weak_ptr<Mesh> mesh;
        Bounds bounds;
        std::uint64_t fingerprint = 0;
        std::uint64_t lastUsed = 0;
        bool known = false;
    };
    const Bounds& BoundsOf(const std::shared_ptr<Mesh>& mesh, std::uint64_t fingerprint);

    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::unique_ptr<Uploaded> gpu;
        std::uint64_t fingerprint = 0;
        std::uint64_t lastUsed = 0;
        bool valid = false;
    };
    struct Key {
        const Mesh* mesh;
        // The way ahead in quarter units; zero for the mesh as it is.
        glm::ivec3 ahead;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            std::size_t hash = std::hash<const Mesh*>()(key.mesh);
            for (int i = 0; i < 3; ++i)
                hash = hash * 31u + static_cast<std::size_t>(key.ahead[i] + 4096);
            return hash;
        }
    };
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<const Mesh*, Shape> shapes_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::gl
