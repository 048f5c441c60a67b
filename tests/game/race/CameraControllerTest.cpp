#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/race/CameraController.h"

namespace {

// Which of the sequence's cameras show after `seconds`.
std::vector<bool> ShownAfter(const std::vector<float>& times, int cameras, float seconds) {
    engine::Engine engine;
    engine.BeginBatch();
    auto& controller = engine::CreateObject("Cameras").AddComponent<CameraController>();
    std::vector<engine::Object*> objects;
    for (int i = 0; i < cameras; ++i) {
        engine::Object& object = engine::CreateObject("Camera");
        controller.Cameras.push_back(&object.AddComponent<engine::Camera>());
        objects.push_back(&object);
    }
    controller.Time = times;
    engine.EndBatch();
    engine.Run(static_cast<int>(seconds * 60.0f) + 1);
    std::vector<bool> shown;
    for (const engine::Object* object : objects)
        shown.push_back(object->ActiveSelf());
    return shown;
}

TEST(CameraControllerTest, EachCameraShowsForItsRunningSum) {
    const std::vector<float> times{2.0f, 3.0f, 4.0f};
    struct Case {
        float seconds;
        std::vector<bool> shown;
    };
    // The second shows after 2 s, the third 5 s after that, the first again 9 s later.
    for (const Case& c : {Case{1.9f, {true, false, false}}, Case{2.1f, {false, true, false}},
                          Case{6.9f, {false, true, false}}, Case{7.1f, {false, false, true}},
                          Case{16.1f, {true, false, false}}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ShownAfter(times, 3, c.seconds), c.shown);
    }
    // Lists of different lengths leave every camera as it is.
    EXPECT_EQ(ShownAfter({2.0f, 3.0f}, 3, 10.0f), (std::vector<bool>{true, true, true}));
}

}  // namespace
