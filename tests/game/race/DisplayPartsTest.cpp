/*
 * Checks the small pieces of the race display one by one: floating texts, the white flash, the
 * statistic bar, mission lines, the needle and elements that adapt to the screen's shape. Each
 * test builds its piece on the shared rig, wires its fields by hand, and then calls it directly or
 * lets frames pass. Expected values are mostly written as the formula the piece should follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/race/ArrowIndicator.h"
#include "game/race/DisplayRig.h"
#include "game/race/MissionUI.h"
#include "game/race/StatisticBar.h"
#include "game/race/UIFloatingElement.h"

namespace {

class DisplayPartsTest : public DisplayRig {};

// The z angle in -180..180 degrees.
float AngleZ(const engine::Object& object) {
    // Adding 540 instead of 180 keeps the argument of fmod positive for any angle above -540. For
    // example 270 becomes 810, then 90, then -90.
    const float z = std::fmod(object.GetTransform().LocalEulerAngles().z + 540.0f, 360.0f) - 180.0f;
    return z;
}

TEST_F(DisplayPartsTest, FloatingTextRisesFadesInItsSecondHalfAndGoes) {
    engine.BeginBatch();
    engine::Object& object = engine::CreateObject("Floating");
    auto& text = object.AddComponent<FloatingText>();
    auto& mesh = Part(object, "Text").AddComponent<engine::TextMesh>();
    text.textMesh = &mesh;
    text.speed = 60.0f;
    text.timeLife = 1.0f;
    text.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    engine.EndBatch();
    // The Ref turns false once the object is destroyed, whereas the plain reference must not be
    // used after that.
    engine::Ref<engine::Object> alive = &object;
    engine.Step();
    EXPECT_EQ(mesh.color, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    // 24 frames, and the step above makes 25: at 60 units a second the text has risen 25 units.
    Seconds(0.4f);
    EXPECT_NEAR(object.GetTransform().Position().y, 60.0f * 25.0f * kFrame, 1e-3f) << "25 frames so far";
    EXPECT_FLOAT_EQ(mesh.color.a, 1.0f);
    Seconds(0.35f);
    // text.time is the life that is left. After 46 of 60 frames that is about 0.23 s, which gives
    // an alpha of about 0.47.
    EXPECT_NEAR(mesh.color.a, text.time * 2.0f, 1e-4f);
    EXPECT_LT(mesh.color.a, 0.6f);
    Seconds(0.3f);
    EXPECT_FALSE(alive);
}

TEST_F(DisplayPartsTest, FloatingTextHiddenByAPauseStaysHidden) {
    engine::Object& object = engine::CreateObject("Floating");
    auto& text = object.AddComponent<FloatingText>();
    text.timeLife = 1.0f;
    engine.Step();
    race->isPaused = true;
    engine.Step();
    race->isPaused = false;
    // Twice the text's life passes, yet the object is not destroyed: while it is inactive its life
    // does not run down.
    Seconds(2.0f);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(object.IsDestroying());
}

TEST_F(DisplayPartsTest, WhiteScreenFlashesFullThenFadesAndSwitchesOff) {
    engine::Object& object = engine::CreateObject("WhiteScreen");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>());
    auto& flash = object.AddComponent<WhiteScreen>();
    EXPECT_FALSE(renderer.Enabled());
    // Alpha is the time left divided by the fade time. It starts at 0.6 / 0.5 = 1.2 and stays
    // above full for the first 0.1 s, then falls to zero at 0.6 s.
    flash.Show(0.5f, 0.1f);
    EXPECT_TRUE(renderer.Enabled());
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->GetColor("_Color").a, 0.6f / 0.5f);
    Seconds(0.3f);
    EXPECT_NEAR(renderer.GetMaterial()->GetColor("_Color").a, 0.3f / 0.5f, 0.05f);
    Seconds(0.35f);
    EXPECT_FALSE(renderer.Enabled());
}

TEST_F(DisplayPartsTest, StatisticBarShowsTheWholePercentAndTheShareOfTheWidth) {
    engine::Object& object = engine::CreateObject("Bar");
    auto& bar = object.AddComponent<StatisticBar>();
    auto& full = Part(object, "Full").AddComponent<engine::SpriteRenderer>();
    full.GetTransform().SetLocalScale({300.0f, 20.0f, 1.0f});
    auto& progress = Part(object, "Progress").AddComponent<engine::SpriteRenderer>();
    progress.GetTransform().SetLocalScale({1.0f, 20.0f, 1.0f});
    // The x scale of this sprite is the full width of which the bar takes its share.
    bar.test = &full;
    bar.progressBar = &progress;
    bar.value = &Text(object, "Value");
    bar.SetValue(0.456f);
    // 45.6 percent is cut to 45, not rounded to 46, while the bar keeps the fraction: 136.8 of
    // 300.
    EXPECT_EQ(bar.value->text, "45");
    EXPECT_NEAR(progress.GetTransform().LocalScale().x, 300.0f * 0.456f, 1e-3f);
    EXPECT_FLOAT_EQ(progress.GetTransform().LocalScale().y, 20.0f);
}

TEST_F(DisplayPartsTest, MissionLineShowsProgressAndTicksWhenDone) {
    engine::Object& object = engine::CreateObject("Mission");
    auto& mission = object.AddComponent<MissionUI>();
    mission._Name = &Text(object, "Name");
    mission._Progress = &Text(object, "Progress");
    mission._Tick = &Part(object, "Tick");
    mission._Sprite = &Part(object, "Icon").AddComponent<engine::SpriteRenderer>();
    mission._Sprite->sprite = "old";
    // The goal is passed before the progress, but the text shows the progress first.
    mission.Set("Near misses", 5, 3);
    EXPECT_EQ(mission._Name->text, "Near misses");
    EXPECT_EQ(mission._Progress->text, "3/5");
    EXPECT_FALSE(mission._Tick->ActiveSelf());
    EXPECT_EQ(mission._Sprite->sprite, "old");
    mission.Set("Distance", 2.5f, 3.6f, "icon");
    // Both numbers are rounded for display: 3.6 to 4, and the tie 2.5 to 2. The tick is due
    // because 3.6 is past the goal.
    EXPECT_EQ(mission._Progress->text, "4/2");
    EXPECT_TRUE(mission._Tick->ActiveSelf());
    EXPECT_EQ(mission._Sprite->sprite, "icon");
}

TEST_F(DisplayPartsTest, NeedleTurnsWithTheCarsShareOfItsTopSpeed) {
    engine::Object& object = engine::CreateObject("Needle");
    auto& needle = object.AddComponent<ArrowIndicator>();
    needle._MinAngle = 120.0f;
    needle._MaxAngle = -120.0f;
    engine.Step();
    car->currentSpeed = 75.0f;
    engine.Step();
    // The rig's only gear ends at 100 km/h, so 75 is a share of 0.75 and the needle stands at 120
    // - 180 = -60 degrees.
    EXPECT_NEAR(AngleZ(object), 120.0f - 0.75f * 240.0f, 1e-3f);
    needle._ValueRefference = ArrowIndicator::GEAR;
    engine.Step();
    // The car has one gear, so being in it already puts the needle at the end of its scale.
    EXPECT_NEAR(AngleZ(object), -120.0f, 1e-3f);
}

TEST_F(DisplayPartsTest, FloatingElementKeepsItsPlaceOnWiderScreensThenLeaves) {
    engine::Screen::SetResolution(2400, 1080);
    const float range = 2400.0f / 1080.0f;
    struct Case {
        UIFloatingElement::Side side;
        UIFloatingElement::Type type;
        float x;
    };
    // The range is about 2.222 here. Relative elements shift by 360 * 0.4445, about 160 units, to
    // x = 340 or 660; the proportional one is scaled to about 625.
    const Case cases[] = {
        {UIFloatingElement::Left, UIFloatingElement::Relative, 500.0f - 360.0f * (range - 1.7777f)},
        {UIFloatingElement::Right, UIFloatingElement::Relative, 500.0f + 360.0f * (range - 1.7777f)},
        {UIFloatingElement::Left, UIFloatingElement::Proportional, 500.0f / 1.7777f * range},
    };
    for (const Case& c : cases) {
        engine.BeginBatch();
        engine::Object& object = engine::CreateObject("Element");
        object.GetTransform().SetLocalPosition({500.0f, 10.0f, 0.0f});
        auto& element = object.AddComponent<UIFloatingElement>();
        element.cam = camera;
        element.side = c.side;
        element.type = c.type;
        engine.EndBatch();
        // The place is already right when the batch ends, before any frame has run. The next step
        // then removes the component and leaves the object.
        EXPECT_NEAR(object.GetTransform().LocalPosition().x, c.x, 1e-2f);
        EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 10.0f);
        engine.Step();
        EXPECT_EQ(object.GetComponent<UIFloatingElement>(), nullptr);
    }
    // The resolution is shared by the whole process, so it must not leak into the next test.
    engine::Screen::Reset();
}

}  // namespace
