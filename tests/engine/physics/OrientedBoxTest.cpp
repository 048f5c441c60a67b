#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/OrientedBox.h"

namespace {

engine::OrientedBox Make(glm::vec3 center, glm::vec3 size, glm::vec3 eulerDegrees = {0, 0, 0}) {
    const glm::mat3 axes = glm::mat3_cast(engine::Transform::QuatFromEuler(eulerDegrees));
    engine::OrientedBox box;
    box.center = center;
    box.axes = {axes[0], axes[1], axes[2]};
    box.halfSize = size * 0.5f;
    return box;
}

TEST(OrientedBoxTest, OverlapFollowsTheTurnedShapes) {
    struct Case {
        const char* what;
        engine::OrientedBox a, b;
        bool overlap;
    };
    const Case cases[] = {
        {"aligned, apart", Make({0, 0, 0}, {1, 1, 1}), Make({1.5f, 0, 0}, {1, 1, 1}), false},
        {"aligned, touching faces", Make({0, 0, 0}, {1, 1, 1}), Make({1, 0, 0}, {1, 1, 1}), false},
        {"aligned, overlapping", Make({0, 0, 0}, {1, 1, 1}), Make({0.9f, 0.9f, 0}, {1, 1, 1}), true},
        // The world-aligned bounds of both overlap; the turned boxes do not.
        {"yaw 45, corners near", Make({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), Make({1.1f, 0, 1.1f}, {1, 1, 1}),
         false},
        {"yaw 45, corner in", Make({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), Make({1.1f, 0, 0}, {1, 1, 1}), true},
        {"roll 45, over the top", Make({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
         Make({0.6f, 0.6f, 0}, {0.3f, 0.3f, 1}), false},
        {"edge on edge", Make({0, 0, 0}, {1, 1, 1}, {45, 0, 0}), Make({0, 1.5f, 0}, {1, 1, 1}, {0, 0, 45}),
         false},
        {"edge into edge", Make({0, 0, 0}, {1, 1, 1}, {45, 0, 0}), Make({0, 1.35f, 0}, {1, 1, 1}, {0, 0, 45}),
         true},
        {"thin gate crossed", Make({5, 0, 0}, {0, 4, 10}), Make({5.2f, 0, 0}, {2, 1, 1}, {0, 90, 0}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap) << c.what;
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap) << c.what << " (swapped)";
    }
}

}  // namespace
