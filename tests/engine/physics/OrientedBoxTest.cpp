#include <gtest/gtest.h>

#include <cmath>
#include <random>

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

// The separating-axis test one axis after the other, as a plain reference for the lane-wise one.
bool OverlapAxisByAxis(const engine::OrientedBox& p, const engine::OrientedBox& q) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = p.axes[i].x * q.axes[j].x + p.axes[i].y * q.axes[j].y + p.axes[i].z * q.axes[j].z;
            absR[i][j] = std::abs(r[i][j]);
        }
    const glm::vec3 d = q.center - p.center;
    float t[3];
    for (int i = 0; i < 3; ++i)
        t[i] = d.x * p.axes[i].x + d.y * p.axes[i].y + d.z * p.axes[i].z;
    const glm::vec3 a = p.halfSize;
    const glm::vec3 b = q.halfSize;
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) >= a[i] + (b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2]))
            return false;
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >= ra + b[j]) return false;
    }
    for (auto& row : absR)
        for (float& value : row)
            value += 1e-6f;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

// The race runs the same on every machine only if the test gives the plain answer to the bit, also for
// boxes that all but touch, far from the origin, turned a little or lying flat on each other.
TEST(OrientedBoxTest, OverlapGivesTheAxisByAxisAnswer) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float turns[] = {0.0f, 90.0f, 180.0f, 270.0f, 0.01f, 45.0f};
    int overlapping = 0;
    int apart = 0;
    for (int n = 0; n < 20000; ++n) {
        const auto angle = [&] {
            return n % 2 ? unit(random) * 180.0f : turns[static_cast<std::size_t>(n / 2) % std::size(turns)];
        };
        const glm::vec3 origin{4000.0f * unit(random), 0.0f, 10.0f * unit(random)};
        const glm::vec3 size{0.5f + 4.0f * std::abs(unit(random)), 1.5f,
                             2.0f + 50.0f * std::abs(unit(random))};
        const engine::OrientedBox a = Make(origin, size, {n % 3 ? 0.0f : angle(), angle(), 0.0f});
        // The other box's centre near a face or a corner of the first.
        const glm::vec3 offset = glm::vec3(unit(random), unit(random) * 0.2f, unit(random)) * size;
        const engine::OrientedBox b =
            Make(origin + offset, {1.8f, 1.4f, 4.5f}, {0.0f, angle(), n % 5 ? 0.0f : angle()});
        const bool expected = OverlapAxisByAxis(a, b);
        ASSERT_EQ(a.Overlaps(b), expected) << "case " << n;
        ASSERT_EQ(b.Overlaps(a), OverlapAxisByAxis(b, a)) << "case " << n << " (swapped)";
        (expected ? overlapping : apart) += 1;
    }
    // Both answers come up often enough for the comparison to mean something.
    EXPECT_GT(overlapping, 2000);
    EXPECT_GT(apart, 2000);
}

// A box reaching into an unturned one as far as its centre is answered without the full test: the answer
// must be the one the full test gives, also for thin boxes, centres just inside a face, turns of next to
// nothing and boxes far from the origin, where rounding is largest.
TEST(OrientedBoxTest, ACentreInsideAnUnturnedBoxGivesTheAxisByAxisAnswer) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float turns[] = {0.0f, 90.0f, 1e-4f, 89.9999f, 45.0f, 180.0f};
    int shortcuts = 0;
    for (int n = 0; n < 20000; ++n) {
        const glm::vec3 origin{4000.0f * unit(random), 100.0f * unit(random), 10.0f * unit(random)};
        const glm::vec3 size{1.0f + 120.0f * std::abs(unit(random)), 6.0f, 18.0f};
        const engine::OrientedBox block = Make(origin, size);
        // Centres from deep inside to all but on a face or a corner, and some just outside.
        const float depth = n % 4 == 0   ? 1.0f - 1e-6f
                            : n % 4 == 1 ? 1.0f + 1e-6f
                                         : 1.5f * std::abs(unit(random));
        const glm::vec3 offset = glm::vec3(unit(random), unit(random), unit(random)) * depth * size * 0.5f;
        // Now and then a box so thin that the full test decides alone.
        const float thin = n % 7 == 0 ? 1e-4f : 1.0f;
        const float yaw =
            n % 2 ? unit(random) * 180.0f : turns[static_cast<std::size_t>(n / 2) % std::size(turns)];
        const engine::OrientedBox car = Make(origin + offset, glm::vec3(1.8f, 1.4f * thin, 4.5f),
                                             {0.0f, yaw, n % 3 ? 0.0f : unit(random)});
        if (block.HoldsCentreOf(car)) {
            ++shortcuts;
            ASSERT_TRUE(OverlapAxisByAxis(block, car)) << "case " << n;
        }
        ASSERT_EQ(block.Overlaps(car), OverlapAxisByAxis(block, car)) << "case " << n;
    }
    EXPECT_GT(shortcuts, 10000);
}

}  // namespace
