#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/ImmediateUi.h"

namespace {

// A mock ad as the game draws it: a window with a label and a close button, built every frame.
class MockAd : public engine::Component {
public:
    int closes = 0;

protected:
    void Update() override {
        auto& ui = engine::ImmediateUi::Current();
        ui.Begin("Interstitial");
        ui.Label("Mock ad");
        if (ui.Button("Close")) ++closes;
        ui.End();
    }
};

TEST(ImmediateUiTest, TestsSeeTheLastFrameAndPressButtonsByLabel) {
    engine::Engine engine;
    auto& ad = engine::CreateObject("ad").AddComponent<MockAd>();
    auto& ui = engine::ImmediateUi::Current();
    EXPECT_FALSE(ui.Press("Close")) << "nothing shown yet";

    engine.Step();
    ASSERT_NE(ui.FindWindow("Interstitial"), nullptr);
    EXPECT_TRUE(ui.HasLabel("Mock ad"));
    EXPECT_FALSE(ui.Press("Open"));
    EXPECT_FALSE(ui.Press("Other window", "Close"));

    ASSERT_TRUE(ui.Press("Interstitial", "Close"));
    engine.Step();
    EXPECT_EQ(ad.closes, 1);
    engine.Step();
    EXPECT_EQ(ad.closes, 1) << "a press counts once";

    // A press of a button that the next frame no longer builds lapses.
    ui.Press("Close");
    ad.SetEnabled(false);
    engine.Step();
    EXPECT_TRUE(ui.Windows().empty());
    ad.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(ad.closes, 1);
}

}  // namespace
