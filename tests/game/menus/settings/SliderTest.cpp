/*
 * Checks how a Slider turns a stored preference into a knob position and a released knob back into
 * a preference. The fixture supplies one bar and one knob, Make attaches a slider of the wanted
 * mode to them, and Release puts the knob somewhere and has the slider store it. Preferences that
 * decide the starting position have to be set before Make, because the knob is placed during the
 * step it runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/PrefKeyNames.h"
#include "game/menus/settings/Slider.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// A 4-unit bar centred on x = 1 (ends at -1 and 3) with its knob.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        platform::Prefs::Install(nullptr);
        bar.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
        bar.AddComponent<engine::MeshRenderer>().SetMesh(engine::Mesh::Box({4.0f, 0.2f, 0.2f}));
        knob.GetTransform().SetPosition({0.0f, 0.5f, 2.0f});
    }

    // The fields are filled in before the step, so the slider starts up with its bar, knob and
    // mode known. Earlier sliders are not destroyed: a second call leaves two of them sharing the
    // same bar and knob.
    Slider& Make(Slider::SliderMode mode) {
        Slider& slider = engine::CreateObject("Slider").AddComponent<Slider>();
        slider.sliderBar = &bar;
        slider.sliderButton = &knob;
        slider.sliderMode = mode;
        engine.Step();
        return slider;
    }
    // Drops the knob at a fraction of the bar and releases it.
    void Release(Slider& slider, float fraction) {
        // Linear from the left end at -1 over the width of 4: a fraction of 0.3 puts the knob at x
        // = 0.2.
        knob.GetTransform().SetPosition({-1.0f + 4.0f * fraction, 0.5f, 2.0f});
        slider.SetNewValue();
    }
    float KnobX() const { return knob.GetTransform().Position().x; }
    platform::Prefs& prefs() { return platform::Prefs::Current(); }

    engine::Engine engine;
    engine::Object& bar = engine::CreateObject("Bar");
    engine::Object& knob = engine::CreateObject("Knob");
};

TEST_F(SliderTest, KnobStartsAtTheStoredValueClampedToTheBar) {
    // A quarter of the way along the bar is -1 + 4 x 0.25 = 0.
    prefs().SetFloat(Keys::musicValue, 0.25f);
    Make(Slider::music);
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    EXPECT_FLOAT_EQ(knob.GetTransform().Position().y, 0.5f) << "only x moves";

    prefs().SetFloat(Keys::soundValue, 7.0f);
    Make(Slider::sound);
    EXPECT_FLOAT_EQ(KnobX(), 3.0f) << "a stored value beyond 1 rests at the right end";
}

TEST_F(SliderTest, GraphicsReleaseSnapsToANotchAndSetsItsQualityLevel) {
    struct Case {
        float fraction;
        int notch;
        int quality;
        float knobX;
    };
    // The cases fit equal thirds, not the nearest notch: 0.3 is closer to the middle than to the
    // left end and still gives notch 0. The quality level is twice the notch, and the knob rests
    // at -1 + 2 x notch.
    for (const Case& c : {Case{0.3f, 0, 0, -1.0f}, Case{0.4f, 1, 2, 1.0f}, Case{0.7f, 2, 4, 3.0f}}) {
        Slider& slider = Make(Slider::graphics);
        Release(slider, c.fraction);
        EXPECT_EQ(prefs().GetInt(Keys::graphics), c.notch) << c.fraction;
        EXPECT_EQ(engine::Application::QualityLevel(), c.quality) << c.fraction;
        EXPECT_FLOAT_EQ(KnobX(), c.knobX) << c.fraction;
    }
}

TEST_F(SliderTest, EffectsKnobRestsAtAnEndAndStoresZeroOrOne) {
    Slider& slider = Make(Slider::fx);
    EXPECT_FLOAT_EQ(KnobX(), 3.0f) << "effects are on by default";
    // Set by hand in place of a real grab, so that the next step treats the knob as being dragged.
    slider.dragging = true;
    knob.GetTransform().SetPosition({0.9f, 0.5f, 2.0f});
    engine.Step();
    EXPECT_FLOAT_EQ(KnobX(), -1.0f) << "left of the middle snaps to the left end";
    slider.SetNewValue();
    // The fallback of 1 makes a missing key fail the check, so a 0 here was really stored.
    EXPECT_EQ(prefs().GetInt(Keys::fxEnabled, 1), 0);
    EXPECT_FALSE(slider.dragging);
}

TEST_F(SliderTest, DraggedKnobStaysOnTheBarAndAZeroWidthBarGivesNoNaN) {
    Slider& slider = Make(Slider::traffic);
    slider.dragging = true;
    knob.GetTransform().SetPosition({9.0f, 0.5f, 2.0f});
    engine.Step();
    EXPECT_FLOAT_EQ(KnobX(), 3.0f);
    slider.SetNewValue();
    EXPECT_FLOAT_EQ(prefs().GetFloat(Keys::traffic), 1.0f);

    // Without a width, the fraction along the bar would be a division by zero. The key still holds
    // 1 from the release above, so reading 0 shows that a new, finite value was written.
    slider.xMax = slider.xMin;
    slider.SetNewValue();
    EXPECT_FLOAT_EQ(prefs().GetFloat(Keys::traffic), 0.0f);
}

}  // namespace
