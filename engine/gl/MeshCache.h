#pragma once
// The GPU copies of the engine's meshes, made on first draw and made again when a mesh's vertices change.
// A mesh nobody holds any more, or one not drawn for a while, is let go.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gl/GpuMesh.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

class MeshCache {
public:
    // Null for a mesh a backend must not upload (see Mesh::IsValid) or one without triangles.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Once a frame: forgets the meshes that are gone or unused for `idleFrames`.
    void Prune(std::uint64_t frame, std::uint64_t idleFrames = 300);
    std::size_t Size() const { return entries_.size(); }

    // Vertices as uploaded: missing normals are made from the triangles, missing uvs are zero.
    static std::vector<Vertex> Vertices(const Mesh& mesh);
    // A cheap fingerprint of a mesh's sizes and a sample of its vertices.
    static std::uint64_t Fingerprint(const Mesh& mesh);

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;
        std::uint64_t fingerprint = 0;
        std::uint64_t lastUsed = 0;
        bool valid = false;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::gl
