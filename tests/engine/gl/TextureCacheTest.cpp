#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/gl/TextureCache.h"

namespace {

using engine::gl::TextureCache;

TEST(TextureCacheTest, HalfSizeAveragesTwoByTwoAndRepeatsTheEdgeOfOddSizes) {
    // 3 x 2, one channel of interest (red); the third column has no right neighbour.
    const std::vector<std::uint8_t> rgba = {
        0,  0, 0, 255, 100, 0, 0, 255, 40, 0, 0, 255,  //
        20, 0, 0, 255, 200, 0, 0, 255, 80, 0, 0, 255,
    };
    const std::vector<std::uint8_t> half = TextureCache::HalfSize(rgba, 3, 2);
    ASSERT_EQ(half.size(), 4u);  // 1 x 1
    EXPECT_EQ(half[0], 80);      // (0 + 100 + 20 + 200) / 4
    EXPECT_EQ(half[3], 255);

    // A column halves in height only, never to a width of zero.
    const std::vector<std::uint8_t> column = {10, 0, 0, 0, 30, 0, 0, 0, 50, 0, 0, 0, 70, 0, 0, 0};
    const std::vector<std::uint8_t> shorter = TextureCache::HalfSize(column, 1, 4);
    ASSERT_EQ(shorter.size(), 8u);  // 1 x 2
    EXPECT_EQ(shorter[0], 20);
    EXPECT_EQ(shorter[4], 60);
}

}  // namespace
