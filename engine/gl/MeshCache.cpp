/*
 * Turns engine meshes into GPU copies on demand and keeps them until they go stale. A request
 * fingerprints the mesh, uses its bounds to decide whether it needs cutting for the given
 * direction, and rebuilds the copy when the mesh or its fingerprint differs from the stored one.
 * Copies are keyed by mesh address and rounded direction, while bounds are kept once per mesh.
 * Both maps hold weak references, so the cache does not keep a mesh alive, and both are stamped
 * with the frame number that pruning sets.
 */
#include "engine/gl/MeshCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace engine::gl {

namespace {

// The shifts of the running hash make the order of the values count, so two swapped vertices give
// another result.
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
    hash = Mix(Mix(hash, mesh.uvs.size()), mesh.colors.size());
    const std::size_t n = mesh.vertices.size();
    // Keeps the cost bounded for large meshes: 100 vertices give a step of 3 and 34 samples, while
    // up to 63 vertices are all read.
    const std::size_t step = n > 32 ? n / 32 : 1;
    for (std::size_t i = 0; i < n; i += step)
        hash = Mix(hash, Bits(mesh.vertices[i]));
    // The stride can miss the end: with 101 vertices it stops at index 99, so vertex 100 is added
    // here.
    if (n > 0) hash = Mix(hash, Bits(mesh.vertices[n - 1]));
    return hash;
}

// Only emptiness is tested, so a filled uv, colour or normal array must be as long as the vertices
// and the indices must be in range; Get calls this after IsValid.
std::vector<Vertex> MeshCache::Vertices(const Mesh& mesh) {
    std::vector<Vertex> vertices(mesh.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.vertices[i];
        if (!mesh.uvs.empty()) vertices[i].uv = mesh.uvs[i];
        if (!mesh.colors.empty()) vertices[i].tint = mesh.colors[i];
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
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // large faces weigh more in the shared normal.
        const glm::vec3 face =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const float length = glm::length(sums[i]);
        // A vertex in no triangle, or one whose faces cancel out, has a zero sum and gets straight
        // up instead of a division by zero.
        vertices[i].normal = length > 0.0f ? sums[i] / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    return vertices;
}

void MeshCache::Subdivide(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, glm::vec3 ahead,
                          float maxEdge, std::size_t maxTriangles) {
    // Taken once before the passes, so the budget covers the triangles added by all of them
    // together.
    const std::size_t start = indices.size() / 3;
    while (true) {
        const auto longEdge = [&](std::uint32_t a, std::uint32_t b) {
            return std::abs(glm::dot(vertices[a].position - vertices[b].position, ahead)) > maxEdge;
        };
        // Each split edge grows the mesh by one or two triangles per side; stop while it still fits.
        std::size_t splits = 0;
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
            for (int e = 0; e < 3; ++e)
                if (longEdge(indices[t + e], indices[t + (e + 1) % 3])) ++splits;
        // A triangle with one, two or three split sides becomes two, three or four, so `splits` is
        // exactly what the pass would add. A pass that does not fit is skipped whole, which leaves
        // no half-split edge between neighbours.
        if (splits == 0 || indices.size() / 3 + splits > start + maxTriangles) return;

        std::unordered_map<std::uint64_t, std::uint32_t> middles;
        const auto middle = [&](std::uint32_t a, std::uint32_t b) {
            // Neighbours walk a shared edge in opposite directions; putting the smaller index
            // first gives both the same key and so the same middle vertex.
            const std::uint64_t key = (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
            if (auto found = middles.find(key); found != middles.end()) return found->second;
            const Vertex& va = vertices[a];
            const Vertex& vb = vertices[b];
            Vertex m;
            m.position = (va.position + vb.position) * 0.5f;
            const glm::vec3 n = va.normal + vb.normal;
            m.normal = glm::length(n) > 0.0f ? glm::normalize(n) : va.normal;
            m.uv = (va.uv + vb.uv) * 0.5f;
            m.tint = (va.tint + vb.tint) * 0.5f;
            const auto index = static_cast<std::uint32_t>(vertices.size());
            // This may move the array and leave `va` and `vb` dangling, so the new vertex is
            // complete before it is added.
            vertices.push_back(m);
            middles.emplace(key, index);
            return index;
        };
        std::vector<std::uint32_t> next;
        next.reserve(indices.size() * 2);
        const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            next.insert(next.end(), {a, b, c});
        };
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const std::uint32_t v[3] = {indices[t], indices[t + 1], indices[t + 2]};
            int split[3];
            int count = 0;
            for (int e = 0; e < 3; ++e) {
                split[e] =
                    longEdge(v[e], v[(e + 1) % 3]) ? static_cast<int>(middle(v[e], v[(e + 1) % 3])) : -1;
                if (split[e] >= 0) ++count;
            }
            if (count == 0) {
                add(v[0], v[1], v[2]);
            } else if (count == 3) {
                const auto m0 = static_cast<std::uint32_t>(split[0]);
                const auto m1 = static_cast<std::uint32_t>(split[1]);
                const auto m2 = static_cast<std::uint32_t>(split[2]);
                add(v[0], m0, m2);
                add(m0, v[1], m1);
                add(m2, m1, v[2]);
                add(m0, m1, m2);
            } else {
                // Turn the triangle so that its first edge (v0 -> v1) is split; the winding stays as it was.
                int first = 0;
                // With two split sides it must also be the one whose predecessor is whole, so that
                // the second split follows it. If sides 0 and 2 are split, this stops at 2, and
                // side 0 comes next.
                while (split[first] < 0 || (count == 2 && split[(first + 2) % 3] >= 0))
                    ++first;
                const std::uint32_t a = v[first];
                const std::uint32_t b = v[(first + 1) % 3];
                const std::uint32_t c = v[(first + 2) % 3];
                const auto mab = static_cast<std::uint32_t>(split[first]);
                if (count == 1) {
                    add(a, mab, c);
                    add(mab, b, c);
                } else {
                    const auto mbc = static_cast<std::uint32_t>(split[(first + 1) % 3]);
                    add(a, mab, c);
                    add(mab, b, mbc);
                    add(mab, mbc, c);
                }
            }
        }
        indices = std::move(next);
    }
}

const Bounds& MeshCache::BoundsOf(const std::shared_ptr<Mesh>& mesh, std::uint64_t fingerprint) {
    Shape& shape = shapes_[mesh.get()];
    shape.lastUsed = frame_;
    // An expired reference locks to null, so a new mesh at a reused address is measured afresh.
    if (shape.mesh.lock() != mesh || shape.fingerprint != fingerprint || !shape.known) {
        shape.mesh = mesh;
        shape.fingerprint = fingerprint;
        shape.bounds = mesh->LocalBounds();
        shape.known = true;
    }
    return shape.bounds;
}

const MeshCache::Uploaded* MeshCache::Get(const std::shared_ptr<Mesh>& mesh, glm::vec3 ahead) {
    if (!mesh) return nullptr;
    const std::uint64_t fingerprint = Fingerprint(*mesh);
    // A mesh that is short along the way needs no cuts, whichever way it turns: one copy serves them all.
    const Bounds& bounds = BoundsOf(mesh, fingerprint);
    // The extents are half sizes, so this is the box's full reach along the way: a half size of 10
    // gives 20 metres and stays whole, 40 gives 80 and is cut.
    if (2.0f * glm::dot(bounds.extents, glm::abs(ahead)) <= MaxEdge) ahead = glm::vec3(0.0f);
    // Nearby directions share a copy, so a camera that turns a little does not cut the mesh again.
    const glm::ivec3 quantised(glm::round(ahead * 4.0f));
    // Cutting uses the rounded direction too, so a copy does not depend on which camera asked
    // first: 0.9 becomes 1.0, and 0.1 becomes 0.
    ahead = glm::vec3(quantised) / 4.0f;
    Entry& entry = entries_[{mesh.get(), quantised}];
    entry.lastUsed = frame_;
    // The same address may now hold another mesh, or the mesh may have been edited.
    if (entry.mesh.lock() != mesh || entry.fingerprint != fingerprint || (!entry.gpu && entry.valid)) {
        entry.mesh = mesh;
        entry.fingerprint = fingerprint;
        // A refusal is stored as well, so a mesh that cannot be drawn is not examined again until
        // its fingerprint changes.
        entry.valid = mesh->IsValid() && !mesh->indices.empty();
        if (entry.valid) {
            if (!entry.gpu) entry.gpu = std::make_unique<Uploaded>();
            Uploaded& up = *entry.gpu;
            up.vertices = Vertices(*mesh);
            up.indices = mesh->indices;
            if (quantised != glm::ivec3(0)) Subdivide(up.vertices, up.indices, ahead, MaxEdge, MaxTriangles);
            up.gpu.Upload(up.vertices, up.indices);
            // Cutting only adds points in the middle of edges, so the sphere of the uncut mesh
            // still encloses everything.
            up.centre = bounds.center;
            up.radius = glm::length(bounds.extents);
            up.specular = std::any_of(up.vertices.begin(), up.vertices.end(),
                                      [](const Vertex& v) { return v.specular != glm::vec3(0.0f); });
        } else {
            entry.gpu.reset();
        }
    }
    return entry.valid ? entry.gpu.get() : nullptr;
}

// The subtraction is unsigned, so `frame` must not run backwards. With the default of 300, a copy
// last used in frame 100 goes in frame 401, and pointers that Get returned for it end there.
void MeshCache::Prune(std::uint64_t frame, std::uint64_t idleFrames) {
    frame_ = frame;
    const auto stale = [&](const auto& item) {
        return item.second.mesh.expired() || frame - item.second.lastUsed > idleFrames;
    };
    std::erase_if(entries_, stale);
    std::erase_if(shapes_, stale);
}

}  // namespace engine::gl
