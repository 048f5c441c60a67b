// The stage map as a scroll view: where it opens, the ease back onto the guide after a drag, and the
// vertical clamp by horizontal position.
#include "game/menus/stage/MapVewController.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/race/StageController.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 200 x 200 view over 1000 x 1000 content, with positions compared as fractions from 0 to 1. The
// controller's object stays inactive until a test has set its pins and current stage, because
// activating it is what places the view.
class MapVewControllerTest : public ::testing::Test {
protected:
    MapVewControllerTest() {
        platform::Prefs::Install(nullptr);
        // Swallows log output while these tests run. The destructor puts an empty sink back.
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        engine::RectTransform::Of(scrollObject).SetSizeDelta({200.0f, 200.0f});
        engine::Object& contentObject = engine::CreateObject("Content");
        contentObject.GetTransform().SetParent(&scrollObject.GetTransform(), false);
        auto& content = engine::RectTransform::Of(contentObject);
        content.SetSizeDelta({1000.0f, 1000.0f});
        scroll.content = &content;
        // Without inertia the scroll view does not drift by itself, so movement during the steps
        // comes from the controller.
        scroll.inertia = false;
        controllerObject.SetActive(false);
        map._targetScroll = &scroll;
        // The guide is a straight diagonal: its height equals the horizontal position, so at 0.25
        // across it lies at 0.25 up.
        map._verticalPosition = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        map._pinsStartPos = &engine::RectTransform::Of(engine::CreateObject("Start"));
        auto& end = engine::RectTransform::Of(engine::CreateObject("End"));
        // With the start left at x = 0, a pin's x divided by 1000 is its place along the map.
        end.GetTransform().SetPosition({1000.0f, 0.0f, 0.0f});
        map._pinsEndPos = &end;
        map.resetingVerticalPos = false;
    }
    // The sink and the current stage are static and would otherwise carry over into later tests.
    ~MapVewControllerTest() override {
        engine::Log::SetSink({});
        StageController::s_currentStageID = 0;
    }
    // Stage IDs count from 0 and object names from 1, so stage 3 is called Stage4.
    StageController& Pin(int stage, float x) {
        engine::Object& object = engine::CreateObject("Stage" + std::to_string(stage + 1));
        object.GetTransform().SetPosition({x, 0.0f, 0.0f});
        auto& pin = object.AddComponent<StageController>();
        pin.SetStageID(stage);
        return pin;
    }

    engine::Engine engine;
    engine::Object& scrollObject = engine::CreateObject("Scroll");
    engine::ScrollRect& scroll = scrollObject.AddComponent<engine::ScrollRect>();
    engine::Object& controllerObject = engine::CreateObject("Map");
    MapVewController& map = controllerObject.AddComponent<MapVewController>();
};

TEST_F(MapVewControllerTest, OpensOnTheCurrentPinOrAtTheEndItsListSays) {
    // A second pin at another place shows that the view follows the current stage's ID: 250 / 1000
    // = 0.25, where this pin would give 0.1.
    Pin(0, 100.0f);
    Pin(3, 250.0f);
    StageController::s_currentStageID = 3;
    controllerObject.SetActive(true);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.25f, 1e-4f) << "on the guide";

    // The first pin the scene lists decides: listed for the far end, it wins over the current one.
    controllerObject.SetActive(false);
    // The view is placed on activation, hence the closing and reopening around the new settings.
    StageController::s_currentStageID = 0;
    map._pinsToIgnoreAndSetTo1 = {engine::FindObjectsOfType<StageController>().front()};
    controllerObject.SetActive(true);
    // The far end is 0.999, just short of a full 1.
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.999f, 1e-4f);
}

TEST_F(MapVewControllerTest, LetGoItEasesOntoTheGuideInASecond) {
    controllerObject.SetActive(true);
    // At 0.4 across the guide lies at 0.4, so the view starts 0.5 above it.
    scroll.SetNormalizedPosition({0.4f, 0.9f});
    map.OnBeginDrag();
    engine.Step(kFrame);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.9f, 1e-4f) << "no easing under the finger";
    map.OnEndDrag();
    // 70 frames are about 1.17 seconds, enough for an ease of one second to finish and clear its
    // flag.
    for (int i = 0; i < 70; ++i)
        engine.Step(kFrame);
    EXPECT_FALSE(map.resetingVerticalPos);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.4f, 1e-4f);
}

TEST_F(MapVewControllerTest, TheVerticalRangeNarrowsAlongTheMap) {
    controllerObject.SetActive(true);
    struct Case {
        glm::vec2 position;
        float clamped;
    };
    // The first three cases hit the upper limit, which rises from 0.7 to 0.9 along the map. The
    // next two hit the lower limit, which rises from 0.1 to 0.3 towards the far end. The last is
    // already within range and must stay as it is.
    for (const Case& c : {Case{{0.1f, 0.9f}, 0.7f}, Case{{0.2f, 0.9f}, 0.8f}, Case{{0.5f, 0.95f}, 0.9f},
                         Case{{0.7f, 0.0f}, 0.1f}, Case{{0.95f, 0.1f}, 0.3f}, Case{{0.95f, 0.5f}, 0.5f}}) {
        scroll.SetNormalizedPosition(c.position);
        // The argument is empty in every case, so the position to clamp is the one just set on the
        // scroll view.
        map.ClampVerticalPos({});
        EXPECT_NEAR(scroll.VerticalNormalizedPosition(), c.clamped, 1e-4f)
            << c.position.x << ", " << c.position.y;
    }
}

}  // namespace
