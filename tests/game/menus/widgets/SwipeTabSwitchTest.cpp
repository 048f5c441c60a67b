/*
 * Classifies a table of moves from one start point and compares each result with the expected
 * swipe.
 */
#include <gtest/gtest.h>

#include "game/menus/widgets/SwipeTabSwitch.h"

namespace {

TEST(SwipeTabSwitchTest, OnlyMainlyHorizontalMovesLongerThanFivePercentOfTheWidthSwipe) {
    using Swipe = SwipeTabSwitch::Swipe;
    constexpr float width = 1280.0f;  // 5% is 64 pixels
    struct Case {
        glm::vec2 delta;
        Swipe expected;
    };
    // The limit is strict and applies to the whole length: (-60, 30) is about 67.1 pixels long and
    // counts, though 60 alone is under 64. Equal x and y are no swipe.
    const Case cases[] = {
        {{-64.0f, 0.0f}, Swipe::None},    {{64.0f, 0.0f}, Swipe::None},   {{-65.0f, 0.0f}, Swipe::Next},
        {{65.0f, 0.0f}, Swipe::Previous}, {{-60.0f, 30.0f}, Swipe::Next}, {{100.0f, 101.0f}, Swipe::None},
        {{200.0f, 200.0f}, Swipe::None},  {{0.0f, -300.0f}, Swipe::None},
    };
    const glm::vec2 start{400.0f, 300.0f};
    for (const Case& c : cases)
        EXPECT_EQ(SwipeTabSwitch::Classify(start, start + c.delta, width), c.expected)
            << c.delta.x << ", " << c.delta.y;
}

}  // namespace
