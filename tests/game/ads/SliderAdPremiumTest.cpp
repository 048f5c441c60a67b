/*
 * Checks where the ad slider comes to rest after sliding in, and that it stays out without a
 * network. The slide only moves on while the fixture's engine is stepped. Screen size, offline
 * flag and network state are process-wide, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "game/ads/game/SliderAdPremium.h"
#include "game/core/NetworkState.h"
#include "platform/device/Device.h"

namespace {

class SliderAdPremiumTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Device::SetOffline(false);
        Zarn::Networking::NetworkState::ResetForTests();
    }
    void TearDown() override {
        engine::Screen::Reset();
        platform::Device::SetOffline(false);
        Zarn::Networking::NetworkState::ResetForTests();
    }
    engine::Engine engine;
    SliderAdPremium& slider = engine.CreateObject("SliderAdPremium").AddComponent<SliderAdPremium>();
};

TEST_F(SliderAdPremiumTest, TwoSlideInsMoveOnceByTheScreensShape) {
    struct Case {
        int width, height;
        float distance;
    };
    // Outside the main menu: 636 on narrow screens, 536 from a ratio of 1.5 on.
    for (const Case& c : {Case{1200, 900, 636.0f}, Case{1500, 1000, 536.0f}}) {
        engine::Screen::SetResolution(c.width, c.height);
        // The previous case left the slider in, and the expected position is measured from the
        // outside one.
        slider.SlideOutImmediately();
        slider.SlideIn(0.5f);
        // Called while the first slide is still running. If both calls added their distance, the
        // narrow case would end 1272 to the left instead of 636.
        slider.SlideIn(0.5f);
        engine.Run(60);
        const glm::vec3 at = slider.GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, SliderAdPremium::posSliderAdOut.x - c.distance, 0.01f) << c.width;
        EXPECT_NEAR(at.y, SliderAdPremium::posSliderAdOut.y - 352.0f, 0.01f);
        EXPECT_TRUE(slider._Visible);
    }
}

TEST_F(SliderAdPremiumTest, OfflineTheSliderNeverComesInAndLeavesIfIn) {
    slider.SlideIn(0.1f);
    engine.Run(20);
    platform::Device::SetOffline(true);
    // The slider is in by now, so this call must send it out rather than be ignored.
    slider.SlideIn(0.1f);
    EXPECT_FALSE(slider._Visible);
}

}  // namespace
