/*
 * Checks the mesh builders and the validity test. Each built shape must have the expected size and
 * triangle count, with its triangles wound to agree with the stored normals; damaged copies of a
 * box must be rejected.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;

TEST(MeshTest, BuildersMakeClosedShapesWoundTowardTheirNormals) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        glm::vec3 size;
        std::size_t triangles;
    };
    // Cylinders have four triangles per segment. With three segments and radius 1 the outline is a
    // triangle, so it measures sqrt(3) by 1.5 instead of 2 by 2.
    const Case cases[] = {
        {Mesh::Box({2, 1, 4}), {2, 1, 4}, 12},
        {Mesh::Quad(3, 2), {3, 2, 0}, 2},
        {Mesh::Cylinder(0.5f, 2, 8), {1, 2, 1}, 8 * 4},
        {Mesh::Cylinder(1, 1, 1), {1.7320508f, 1, 1.5f}, 3 * 4},  // raised to 3 segments
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh->name);
        ASSERT_TRUE(c.mesh->IsValid());
        EXPECT_EQ(c.mesh->indices.size(), c.triangles * 3);
        const engine::Bounds bounds = c.mesh->LocalBounds();
        EXPECT_NEAR(bounds.Size().x, c.size.x, 1e-5f);
        EXPECT_NEAR(bounds.Size().y, c.size.y, 1e-5f);
        EXPECT_NEAR(bounds.Size().z, c.size.z, 1e-5f);
        for (std::size_t i = 0; i < c.mesh->indices.size(); i += 3) {
            const auto& v = c.mesh->vertices;
            const std::uint32_t a = c.mesh->indices[i], b = c.mesh->indices[i + 1],
                                d = c.mesh->indices[i + 2];
            // The cross product's direction follows the winding order. A triangle without area
            // gives zero and fails the strict comparison too.
            const glm::vec3 face = glm::cross(v[b] - v[a], v[d] - v[a]);
            EXPECT_GT(glm::dot(face, c.mesh->normals[a] + c.mesh->normals[b] + c.mesh->normals[d]), 0.0f)
                << "triangle " << i / 3;
        }
    }
    // The quad faces a viewer who looks along +z.
    EXPECT_EQ(Mesh::Quad(1, 1)->normals.front(), glm::vec3(0, 0, -1));
}

TEST(MeshTest, BrokenMeshesAreCaught) {
    auto mesh = Mesh::Box({1, 1, 1});
    // Three indices are added so that the count still divides by three and only the out-of-range
    // 999 can be at fault.
    mesh->indices.push_back(999);
    mesh->indices.push_back(0);
    mesh->indices.push_back(1);
    EXPECT_FALSE(mesh->IsValid());
    mesh = Mesh::Box({1, 1, 1});
    mesh->uvs.pop_back();
    EXPECT_FALSE(mesh->IsValid());
    mesh = Mesh::Box({1, 1, 1});
    mesh->indices.pop_back();
    EXPECT_FALSE(mesh->IsValid());
}

}  // namespace
