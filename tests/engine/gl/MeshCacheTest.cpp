/*
 * Checks how a mesh is cut into shorter triangles along a given direction, working on plain vertex
 * and index arrays without drawing. One test cuts a long quad and examines the edges: their length
 * along the way, the total area, and that neighbours share whole edges. The other covers the two
 * extremes, a box that needs no cut and a quad so large that the triangle limit ends the cutting.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/gl/MeshCache.h"

namespace {

using engine::gl::MeshCache;

// Half the cross product's length is a triangle's area. The facing has to be a unit vector and the
// index count a multiple of three.
float Area(const std::vector<engine::gl::Vertex>& v, const std::vector<std::uint32_t>& indices,
           glm::vec3 facing) {
    float area = 0.0f;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const glm::vec3 cross = glm::cross(v[indices[t + 1]].position - v[indices[t]].position,
                                           v[indices[t + 2]].position - v[indices[t]].position);
        // Signed along the facing: a turned triangle would subtract.
        area += glm::dot(cross, facing) * 0.5f;
    }
    return area;
}

TEST(MeshCacheTest, LongTrianglesAreCutAlongTheWayWithoutCracks) {
    // 60 wide, 200 along the way ahead (its y).
    const auto quad = engine::Mesh::Quad(60.0f, 200.0f);
    std::vector<engine::gl::Vertex> vertices = MeshCache::Vertices(*quad);
    std::vector<std::uint32_t> indices = quad->indices;
    MeshCache::Subdivide(vertices, indices, {0.0f, 1.0f, 0.0f}, MeshCache::MaxEdge, MeshCache::MaxTriangles);

    ASSERT_GT(indices.size(), quad->indices.size());
    // Every edge is short along the way (across it, edges keep their length), the quad keeps its area and
    // winding (it faces -z)...
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    bool wideEdge = false;
    for (std::size_t t = 0; t < indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t a = indices[t + e];
            const std::uint32_t b = indices[t + (e + 1) % 3];
            EXPECT_LE(std::abs(vertices[a].position.y - vertices[b].position.y), MeshCache::MaxEdge + 1e-3f);
            // The quad is 60 wide, so more than 59 means an edge that still spans the full width.
            wideEdge |= std::abs(vertices[a].position.x - vertices[b].position.x) > 59.0f;
            // The smaller index goes first, so two triangles that run along a shared edge in
            // opposite directions count on the same entry.
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    EXPECT_TRUE(wideEdge) << "no cuts across the way";
    EXPECT_NEAR(Area(vertices, indices, {0.0f, 0.0f, -1.0f}), 60.0f * 200.0f, 1.0f);
    // ...and no vertex sits in the middle of a neighbour's edge: an edge used once lies on the quad's rim.
    for (const auto& [edge, count] : uses) {
        EXPECT_LE(count, 2);
        if (count == 1) {
            const glm::vec3 a = vertices[edge.first].position;
            const glm::vec3 b = vertices[edge.second].position;
            // The quad is centred, so its rim lies at x = ±30 and y = ±100. A vertex in the middle
            // of a neighbour's edge would leave the long edge and its two halves used once each
            // inside the quad, and this test would fail for them.
            const bool rim = (std::abs(a.x) > 29.9f && std::abs(a.x - b.x) < 1e-3f) ||
                             (std::abs(a.y) > 99.9f && std::abs(a.y - b.y) < 1e-3f);
            EXPECT_TRUE(rim) << a.x << "," << a.y << " - " << b.x << "," << b.y;
        }
    }
}

TEST(MeshCacheTest, SmallMeshesStayAsTheyAreAndHugeOnesStopAtTheLimit) {
    const auto box = engine::Mesh::Box(glm::vec3(2.0f));
    std::vector<engine::gl::Vertex> vertices = MeshCache::Vertices(*box);
    std::vector<std::uint32_t> indices = box->indices;
    MeshCache::Subdivide(vertices, indices, {1.0f, 0.0f, 0.0f}, MeshCache::MaxEdge, MeshCache::MaxTriangles);
    EXPECT_EQ(indices, box->indices);

    const auto huge = engine::Mesh::Quad(5000.0f, 5000.0f);
    vertices = MeshCache::Vertices(*huge);
    indices = huge->indices;
    MeshCache::Subdivide(vertices, indices, {0.7f, 0.7f, 0.0f}, MeshCache::MaxEdge, MeshCache::MaxTriangles);
    // The limit may be overshot, but by no more than the triangle count of the source mesh.
    EXPECT_LE(indices.size() / 3, MeshCache::MaxTriangles + huge->indices.size() / 3);
    // The lower bound rules out that an oversized mesh is simply left uncut.
    EXPECT_GT(indices.size() / 3, MeshCache::MaxTriangles / 8);
}

}  // namespace
