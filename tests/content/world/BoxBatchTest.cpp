#include <gtest/gtest.h>

#include "content/world/BoxBatch.h"

namespace {

using content::BoxBatch;

// Only faces that can be seen are built, and the colours travel in the vertices of one mesh per look.
TEST(BoxBatchTest, LeavesOutHiddenFacesAndKeepsColoursInTheVertices) {
    BoxBatch batch;
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    // Standing on the ground: no bottom. Lifted: all six faces. Turned from the road: five, less the bottom.
    batch.Add(red, {2.0f, 2.0f, 2.0f}, {0.0f, 1.0f, 0.0f});
    batch.Add(blue, {2.0f, 2.0f, 2.0f}, {0.0f, 5.0f, 0.0f});
    batch.Add(red, {2.0f, 2.0f, 2.0f}, {0.0f, 1.0f, 9.0f}, BoxBatch::Look::Lit, {0.0f, 0.0f, 1.0f});
    batch.AddPanel(blue, {1.0f, 1.0f, 0.0f}, {0.0f, 3.0f, -1.01f}, {0.0f, 0.0f, -1.0f}, BoxBatch::Look::Flat);

    const auto lit = batch.MeshOf(BoxBatch::Look::Lit);
    const auto flat = batch.MeshOf(BoxBatch::Look::Flat);
    ASSERT_TRUE(lit && flat);
    EXPECT_EQ(batch.MeshOf(BoxBatch::Look::Blended), nullptr);
    EXPECT_TRUE(lit->IsValid());
    EXPECT_EQ(lit->indices.size() / 3, 2u * (5 + 6 + 4));
    ASSERT_EQ(lit->colors.size(), lit->vertices.size());
    EXPECT_EQ(lit->colors.front(), red);
    EXPECT_EQ(lit->colors[5 * 4], blue);
    // The only faces looking down belong to the lifted box.
    for (std::size_t i = 0; i < lit->vertices.size(); ++i)
        if (lit->normals[i].y < 0.0f) {
            EXPECT_GT(lit->vertices[i].y, 3.0f);
        }

    // The panel is one quad facing -z, wound clockwise seen from its front like the engine's own quads.
    ASSERT_EQ(flat->indices.size(), 6u);
    const glm::vec3 a = flat->vertices[flat->indices[0]];
    const glm::vec3 b = flat->vertices[flat->indices[1]];
    const glm::vec3 c = flat->vertices[flat->indices[2]];
    EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f);
    EXPECT_FLOAT_EQ(a.z, -1.01f);
}

}  // namespace
