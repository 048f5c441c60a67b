/*
 * Loads the race scenes one by one, runs a single frame and checks that the scene holds what the
 * race code looks up: lanes, barriers, traffic, cameras, touch controls and drawable meshes. The
 * test parameter is an index into both the scene list and the location names, so these two must
 * keep the same order. Setup happens in the fixture's constructor, after the engine member exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/race/RaceInterface.h"
#include "content/race/RaceRoad.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/Logger.h"
#include "game/race/input/MultiTouchManager.h"
#include "platform/prefs/Prefs.h"

namespace {

class RaceSceneTest : public ::testing::TestWithParam<int> {
protected:
    RaceSceneTest() {
        platform::Prefs::Install(nullptr);
        Global::playModeType = Global::one_line;
        Global::isStoryMode = false;
        // Without the tables and the catalogue the controller says it has no car; the scene is what is
        // tested.
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        content::Register(engine);
        engine.Scenes().LoadNow(content::kRaceScenes[GetParam()]);
        engine.Step();
    }
    // The sink is shared by the whole process, so it is taken away again before the next fixture.
    ~RaceSceneTest() override { engine::Log::SetSink({}); }

    engine::Engine engine;
};

TEST_P(RaceSceneTest, HasTheLanesStartAndTrafficTheControllerNeeds) {
    const GameController* race = GameController::instance;
    ASSERT_NE(race, nullptr);
    // Guards the fixed index and the front and back lanes used below.
    ASSERT_GE(race->tracks.size(), 4u);
    int oncomingSide = 0;
    // Lanes are ordered from left to right with z falling: a lane's left edge is greater than its
    // right, and its right edge is the next lane's left, so there are no gaps. Lanes 0 and 1 lie
    // at or above z = 0 and the dividing line at z = 0 is the right edge of lane 1.
    for (std::size_t i = 0; i < race->tracks.size(); ++i) {
        const GameController::Track& lane = race->tracks[i];
        EXPECT_GT(lane.GetLeft(), lane.GetRight()) << "lane " << i;
        if (i + 1 < race->tracks.size()) {
            EXPECT_FLOAT_EQ(lane.GetRight(), race->tracks[i + 1].GetLeft());
        }
        if (lane.GetRight() >= 0.0f) ++oncomingSide;
    }
    EXPECT_EQ(oncomingSide, 2) << "the two leftmost lanes lie above z = 0";
    EXPECT_FLOAT_EQ(race->tracks[1].GetRight(), 0.0f);

    const engine::BoxCollider* left = engine::FindObject("BarrierLeft")->GetComponent<engine::BoxCollider>();
    const engine::BoxCollider* right =
        engine::FindObject("BarrierRight")->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(left && right);
    // The barriers stand wholly outside the road: the inner face of the left one is beyond the
    // first lane's left edge, that of the right one beyond the last lane's right edge.
    EXPECT_GT(left->WorldBounds().Min().z, race->tracks.front().GetLeft());
    EXPECT_LT(right->WorldBounds().Max().z, race->tracks.back().GetRight());

    ASSERT_TRUE(race->startCar);
    // The start curve begins below zero and has to reach zero or more by its last key.
    EXPECT_LT(race->startCurve.Evaluate(0.0f), 0.0f);
    EXPECT_GE(race->startCurve.Evaluate(race->startCurve.EndTime()), 0.0f);
    ASSERT_EQ(race->trafficCars.size(), 7u);
    for (const engine::PrefabRef& car : race->trafficCars)
        EXPECT_TRUE(car);
    EXPECT_GT(race->trafficCarLimit, 0);
    EXPECT_NE(Logger::Instance(), nullptr) << "the race log that times every race";
}

TEST_P(RaceSceneTest, HasBothCamerasAndRayCastableControls) {
    const engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->Orthographic());
    const MultiTouchManager* touches = MultiTouchManager::instance;
    ASSERT_TRUE(touches && touches->interfaceCamera);
    const engine::Camera& eye = *touches->interfaceCamera;
    EXPECT_TRUE(eye.Orthographic());
    // The main camera must leave out the controls' layer, or the interface would be drawn a second
    // time in perspective.
    EXPECT_FALSE(main->CullingMask().Contains(touches->GetObject().Layer()));
    ASSERT_NE(GameInterface::instance, nullptr);
    EXPECT_TRUE(GameInterface::instance->isInterfaceReady);

    const engine::LayerMask layer = engine::LayerMask::Of(touches->GetObject().Layer());
    for (const char* name : content::kRaceControls) {
        SCOPED_TRACE(name);
        // The second argument lets the search find controls that are switched off, which still
        // need a box and the right layer.
        engine::Object* control = engine::FindObject(name, true);
        ASSERT_NE(control, nullptr);
        const engine::BoxCollider* box = control->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(layer.Contains(control->Layer()));
        // A control that is switched off cannot be hit by a ray, so the touch check is left out
        // for it.
        if (!control->ActiveInHierarchy()) continue;
        // Follows a touch at the middle of the control: the box centre becomes a pixel, the pixel
        // a ray. The first hit has to be this very control, so another one lying in front of it
        // fails the test.
        const glm::vec3 pixel = eye.WorldToScreenPoint(box->WorldBounds().center);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(eye.ScreenPointToRay({pixel.x, pixel.y, 0.0f}), hit,
                                             MultiTouchManager::rayLength, layer));
        EXPECT_EQ(&hit.collider->GetObject(), control);
    }
}

TEST_P(RaceSceneTest, EverythingShownHasAMeshAndAMaterial) {
    EXPECT_NE(engine::FindObject(std::string("Road_") + content::kLocationNames[GetParam()]), nullptr);
    for (const engine::MeshRenderer* renderer : engine::MeshRenderer::All()) {
        // Stops at a missing mesh, because the next line reads through it.
        ASSERT_TRUE(renderer->GetMesh()) << renderer->GetObject().Name();
        EXPECT_TRUE(renderer->GetMesh()->IsValid()) << renderer->GetObject().Name();
        EXPECT_NE(renderer->SharedMaterial(), nullptr) << renderer->GetObject().Name();
    }
}

// Range leaves out its end, so the parameters are 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Locations, RaceSceneTest, ::testing::Range(0, 4));

}  // namespace
