#include "engine/gl/MeshCache.h"

#include <bit>

namespace engine::gl {

namespace {

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

std::uint64_t Bits(const glm::vec3& v) {
    return (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v.x)) << 32) ^
           (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v.y)) << 16) ^
           std::bit_cast<std::uint32_t>(v.z);
}

}  // namespace

std::uint64_t MeshCache::Fingerprint(const Mesh& mesh) {
    std::uint64_t hash = Mix(Mix(Mix(0, mesh.vertices.size()), mesh.indices.size()), mesh.normals.size());
    hash = Mix(hash, mesh.uvs.size());
    const std::size_t n = mesh.vertices.size();
    const std::size_t step = n > 32 ? n / 32 : 1;
    for (std::size_t i = 0; i < n; i += step)
        hash = Mix(hash, Bits(mesh.vertices[i]));
    if (n > 0) hash = Mix(hash, Bits(mesh.vertices[n - 1]));
    return hash;
}

std::vector<Vertex> MeshCache::Vertices(const Mesh& mesh) {
    std::vector<Vertex> vertices(mesh.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.vertices[i];
        if (!mesh.uvs.empty()) vertices[i].uv = mesh.uvs[i];
    }
    if (!mesh.normals.empty()) {
        for (std::size_t i = 0; i < vertices.size(); ++i)
            vertices[i].normal = mesh.normals[i];
        return vertices;
    }
    // Clockwise from the front in our frame: cross(b - a, c - a) points to the front.
    std::vector<glm::vec3> sums(vertices.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i];
        const std::uint32_t b = mesh.indices[i + 1];
        const std::uint32_t c = mesh.indices[i + 2];
        const glm::vec3 face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const float length = glm::length(sums[i]);
        vertices[i].normal = length > 0.0f ? sums[i] / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    return vertices;
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    Entry& entry = entries_[mesh.get()];
    entry.lastUsed = frame_;
    const std::uint64_t fingerprint = Fingerprint(*mesh);
    // The same address may now hold another mesh, or the mesh may have been edited.
    if (entry.mesh.lock() != mesh || entry.fingerprint != fingerprint || (!entry.gpu && entry.valid)) {
        entry.mesh = mesh;
        entry.fingerprint = fingerprint;
        entry.valid = mesh->IsValid() && !mesh->indices.empty();
        if (entry.valid) {
            if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>();
            entry.gpu->Upload(Vertices(*mesh), mesh->indices);
        } else {
            entry.gpu.reset();
        }
    }
    return entry.valid ? entry.gpu.get() : nullptr;
}

void MeshCache::Prune(std::uint64_t frame, std::uint64_t idleFrames) {
    frame_ = frame;
    std::erase_if(entries_, [&](const auto& item) {
        return item.second.mesh.expired() || frame - item.second.lastUsed > idleFrames;
    });
}

}  // namespace engine::gl
