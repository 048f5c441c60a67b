// The stage map's pan camera: the clamp range, the drag's brake off the guide band, the ease back to the
// band's edge, the glide after a throw, taps against drags, and the jump to the current stage on opening.
#include "game/menus/stage/PanStageCamera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/race/StageController.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMapLayer = 9;

// A 5200 x 1500 map seen by a 1280 x 720 view: the centre moves over 640..4560 and 360..1140.
class PanStageCameraTest : public ::testing::Test {
protected:
    PanStageCameraTest() {
        platform::Prefs::Install(nullptr);
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        // None of the pins these tests add has this ID, so opening has no current stage to centre
        // on unless a test names one.
        StageController::s_currentStageID = -1;
        eye.GetTransform().SetPosition({640.0f, 360.0f, -600.0f});
        eye.SetLayer(kMapLayer);
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        // Half the height of the view: 360 up and down, and so 640 to either side at 1280 x 720.
        // These are the margins kept from the map's corners, for example 5200 - 640 = 4560 on the
        // right.
        camera.SetOrthographicSize(360.0f);
        camera.SetFarClipPlane(1000.0f);
        // The camera looks at the map layer alone, so AddPin has to put its pins on that layer for
        // the camera to see them.
        camera.SetCullingMask(engine::LayerMask::Of(kMapLayer));
        rightTop.GetTransform().SetPosition({5200.0f, 1500.0f, 0.0f});
        pad.SetActive(false);
        pan._panCamera = &eye;
        pan._leftBotClampPos = &leftBot;
        pan._rightTopClampPos = &rightTop;
        // The guide runs level at half height. The band around it reaches 0.15 to each side, from
        // 0.35 to 0.65, and the expected values below build on that.
        pan._resetingVerticalPosCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
        pan.resetingVerticalPos = false;
    }
    // The current pin, its ID and the log sink are static. Left alone, the pin reference would
    // outlast the pin it refers to.
    ~PanStageCameraTest() override {
        engine::Log::SetSink({});
        StageController::s_currentStageID = 0;
        StageController::_CurentStageController.Reset();
    }

    // Adds a pin with a collider to be tapped and files it in the camera's list under its stage
    // number. The list grows when the stage lies past its end, so pins can be added in any order.
    StageController& AddPin(int stage, glm::vec2 at) {
        engine::Object& object = engine::CreateObject("Stage" + std::to_string(stage + 1));
        object.SetLayer(kMapLayer);
        object.GetTransform().SetPosition({at, 40.0f});
        object.AddComponent<engine::BoxCollider>().SetSize({64.0f, 64.0f, 4.0f});
        auto& pin = object.AddComponent<StageController>();
        pin.SetStageID(stage);
        if (static_cast<int>(pan.mapStageControllers.size()) <= stage)
            pan.mapStageControllers.resize(static_cast<std::size_t>(stage + 1));
        pan.mapStageControllers[static_cast<std::size_t>(stage)] = &pin;
        return pin;
    }
    // Placing the view needs the pad to become active and then a frame to pass. Pins and the
    // current stage have to be set before this call.
    void Open() {
        pad.SetActive(true);
        engine.Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(kFrame);
    }
    glm::vec3 At() const { return eye.GetTransform().Position(); }

    engine::Engine engine;
    engine::Object& eye = engine::CreateObject("MapCamera");
    engine::Object& leftBot = engine::CreateObject("LeftBottom");
    engine::Object& rightTop = engine::CreateObject("RightTop");
    engine::Object& pad = engine::CreateObject("MapPad");
    PanStageCamera& pan = pad.AddComponent<PanStageCamera>();
};

TEST_F(PanStageCameraTest, TheViewStaysOnTheMapWhicheverWayItIsDragged) {
    Open();
    ASSERT_TRUE(pan.inited);
    // The sizes are those of the range the centre can move in, not of the map: 4560 - 640 = 3920
    // across and 1140 - 360 = 780 up.
    EXPECT_FLOAT_EQ(pan.mapWidth, 3920.0f);
    EXPECT_FLOAT_EQ(pan.mapHeight, 780.0f);
    EXPECT_EQ(glm::vec2(pan.calculatedLeftBotClampPos), glm::vec2(640.0f, 360.0f));

    pan.SetVerticalPosition(0.5f);
    pan.OnBeginDrag();
    // The map follows the finger, so a drag to the right moves the view left. It already stands at
    // the left end and has nowhere to go.
    pan.OnDrag({300.0f, 0.0f});
    EXPECT_FLOAT_EQ(At().x, 640.0f) << "the left edge holds";
    pan.OnDrag({-9000.0f, 0.0f});
    EXPECT_FLOAT_EQ(At().x, 4560.0f) << "so does the right";
    EXPECT_FLOAT_EQ(pan.HorizontalPosition(), 1.0f);
    // Positions are fractions from 0 to 1. Values outside that are clamped, so 7 means the top and
    // -1 the left end.
    pan.SetVerticalPosition(7.0f);
    EXPECT_FLOAT_EQ(At().y, 1140.0f);
    pan.SetHorizontalPosition(-1.0f);
    EXPECT_FLOAT_EQ(At().x, 640.0f);
}

TEST_F(PanStageCameraTest, OffTheGuideBandVerticalDragsAreBraked) {
    Open();
    pan._dragScaleSpeed = 2.0f;
    pan.SetHorizontalPosition(0.5f);
    struct Case {
        float away;
        float perUnit;
    };
    // Within the band the map follows the finger at the drag scale; 0.3 away it moves at 0.2 x the scale.
    for (const Case& c : {Case{0.1f, 2.0f}, Case{0.3f, 0.4f}}) {
        pan.SetVerticalPosition(0.5f + c.away);
        const float before = At().y;
        pan.OnBeginDrag();
        // The finger goes down and the view goes up, further from the guide, which is why the
        // expected difference is negative.
        pan.OnDrag({10.0f, -10.0f});
        EXPECT_NEAR(before - At().y, -10.0f * c.perUnit, 1e-3f) << c.away << " away";
        EXPECT_FLOAT_EQ(pan.velocity.x, 20.0f) << "sideways the drag is never braked";
    }
}

TEST_F(PanStageCameraTest, LetGoFarFromTheGuideTheViewComesBackToTheBandsEdge) {
    Open();
    pan.SetHorizontalPosition(0.5f);
    // 0.4 above the guide, well outside the band.
    pan.SetVerticalPosition(0.9f);
    pan.OnBeginDrag();
    pan.OnEndDrag();
    // Clears any speed left from the drag, so that no glide mixes with the ease being measured.
    pan.velocity = glm::vec3(0.0f);
    Frames(120);
    EXPECT_NEAR(pan.VerticalPosition(), 0.65f, 1e-4f) << "pulled back to 0.15 above the guide, not onto it";

    // From below, to the lower edge; inside the band nothing moves.
    pan.SetVerticalPosition(0.1f);
    // Ending a drag is enough to start the reset, even with no matching begin.
    pan.OnEndDrag();
    Frames(120);
    EXPECT_NEAR(pan.VerticalPosition(), 0.35f, 1e-4f);
    // Within 0.35 to 0.65, so the reset has nothing to pull back.
    pan.SetVerticalPosition(0.6f);
    pan.OnEndDrag();
    Frames(120);
    EXPECT_FLOAT_EQ(pan.VerticalPosition(), 0.6f);
    EXPECT_TRUE(pan.resetingVerticalPos) << "the reset only counts its time while it has work";
}

TEST_F(PanStageCameraTest, AThrowGlidesOnSlowingAndEnds) {
    Open();
    pan._decelerationSpeed = 4.0f;
    pan.SetHorizontalPosition(0.5f);
    pan.SetVerticalPosition(0.5f);
    // Two moves of 30 to the left. The last one sets the speed at which the view glides on after
    // the release.
    pan.OnTouchDown({600.0f, 300.0f});
    pan.OnTouchDrag({570.0f, 300.0f});
    pan.OnTouchDrag({540.0f, 300.0f});
    const float released = At().x;
    pan.OnTouchUp();
    ASSERT_TRUE(pan.slowingDown);
    Frames(1);
    const float firstStep = At().x - released;
    EXPECT_NEAR(firstStep, 30.0f, 1e-3f) << "the glide starts at the last step's speed";
    // Together with the frame above that makes 62 frames, just over a second.
    Frames(61);
    EXPECT_FALSE(pan.slowingDown) << "a little over a second at 4 ends the glide";
    EXPECT_EQ(pan.slowingDownTimer, 0.0f);
    const float glided = At().x - released;
    EXPECT_GT(glided, 150.0f);
    // If the speed drops by 4 x 1/60, a fifteenth, in each frame, even an endless glide adds up to
    // 30 x 15 = 450. The extra 1 allows for rounding.
    EXPECT_LT(glided, 30.0f * 15.0f + 1.0f);
    // More frames without movement show that the glide has really ended and is not just very slow.
    Frames(10);
    EXPECT_FLOAT_EQ(At().x - released, glided);

    // A finger that rests before it lifts throws nothing.
    pan.OnTouchDown({600.0f, 300.0f});
    pan.OnTouchDrag({560.0f, 300.0f});
    // The finger reports the same point for ten frames. Those empty moves have to replace the
    // speed of the 40-unit move before them, or the release would still throw the map.
    for (int i = 0; i < 10; ++i) {
        engine.Step(kFrame);
        pan.OnTouchDrag({560.0f, 300.0f});
    }
    const float rested = At().x;
    pan.OnTouchUp();
    Frames(30);
    EXPECT_FLOAT_EQ(At().x, rested);
}

TEST_F(PanStageCameraTest, ATouchThatStaysPutPicksThePinUnderItADragDoesNot) {
    StageController& first = AddPin(0, {700.0f, 400.0f});
    StageController& second = AddPin(1, {900.0f, 400.0f});
    Open();
    // The result is empty when the pin cannot be tapped, so it is checked before it is used.
    const std::optional<glm::vec2> point = pan.TapPointOf(second);
    ASSERT_TRUE(point);
    // The view is 1280 units wide on 1280 pixels, so one unit is one pixel. The screen x is the
    // pin's distance from the view's left edge, which lies 640 left of the centre.
    EXPECT_NEAR(point->x, 900.0f - (At().x - 640.0f), 0.5f);

    pan.OnTouchDown(*point);
    pan.OnTouchDrag(*point + glm::vec2(5.0f, 0.0f));
    pan.OnTouchUp();
    EXPECT_EQ(StageController::_CurentStageController.Get(), &second) << "a wobble under the threshold is a tap";

    const glm::vec2 onFirst = *pan.TapPointOf(first);
    pan.OnTouchDown(onFirst);
    // Goes past the tap threshold and returns to the exact start. Comparing only the first and
    // last points would take this for a tap, so the camera has to remember that a drag took place.
    pan.OnTouchDrag(onFirst + glm::vec2(-40.0f, 0.0f));
    pan.OnTouchDrag(onFirst);
    pan.OnTouchUp();
    EXPECT_EQ(StageController::_CurentStageController.Get(), &second) << "a drag that came back is no tap";

    first.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(pan.TapPointOf(first)) << "a switched-off pin takes no taps";
}

TEST_F(PanStageCameraTest, OpeningTheMapCentresOnTheCurrentStageAndOpensIt) {
    // Left of and below the range the centre can move in, for the second half of the test. The
    // other pin lies inside the range and can be centred exactly.
    AddPin(0, {100.0f, 300.0f});
    StageController& far = AddPin(1, {3000.0f, 1000.0f});
    StageController::s_currentStageID = 1;
    Open();
    EXPECT_NEAR(At().x, 3000.0f, 0.01f);
    EXPECT_NEAR(At().y, 1000.0f, 0.01f);
    EXPECT_EQ(StageController::_CurentStageController.Get(), &far);
    EXPECT_EQ(StageController::s_currentStageID, 1);

    // A pin left of the range puts the view at the map's left end.
    pad.SetActive(false);
    StageController::s_currentStageID = 0;
    // The pin at (100, 300) is clamped to the nearest allowed centre, (640, 360), which is
    // position 0 across.
    Open();
    EXPECT_FLOAT_EQ(pan.HorizontalPosition(), 0.0f);
    EXPECT_FLOAT_EQ(At().y, 360.0f);
}

}  // namespace
