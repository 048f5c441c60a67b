/*
 * Builds the road, the sky and the weather rig without the rest of a race scene and steps the
 * engine over them. The road and sky tests run once for each of four locations, with a bare object
 * standing in for the car or the camera. They find it by its tag, so it is tagged before the first
 * step. Night light and weather are global state, which is why tests reset them when they finish.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/world/RoadBlocks.h"
#include "content/world/Sky.h"
#include "content/world/WeatherRig.h"
#include "engine/core/Engine.h"
#include "engine/gl/Lighting.h"
#include "engine/gl/Weather.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/RoadGenerator.h"
#include "game/race/StageController.h"
#include "game/race/WeatherController.h"
#include "platform/prefs/Prefs.h"

namespace {

// The parameter is the location's number, 0 to 3.
class RaceWorldTest : public ::testing::TestWithParam<int> {
protected:
    RaceWorldTest() { platform::Prefs::Install(nullptr); }
    ~RaceWorldTest() override {
        engine::gl::Lighting::Reset();
        engine::gl::Weather::Reset();
    }

    engine::Engine engine;
};

// Every location's road: eight blocks, two of them crossings, drawable meshes, and a chain that keeps
// ahead of a car driving through a hundred blocks.
TEST_P(RaceWorldTest, RoadBlocksChainAheadOfTheCar) {
    RoadGenerator& road = content::BuildRoadBlocks(GetParam());
    engine::Object& car = engine::CreateObject("Player");
    car.SetTag("Player");
    car.GetTransform().SetPosition({14.0f, 0.0f, 0.0f});
    // The car is a plain box that the test moves itself; no driving code takes part.
    car.AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.5f, 4.5f});
    engine.Step();

    ASSERT_EQ(road.roadBlocks.size(), 8u);
    int crossings = 0;
    for (const auto& block : road.roadBlocks) {
        crossings += block->crossRoad ? 1 : 0;
        for (const engine::MeshRenderer* renderer :
             block->GetObject().GetComponentsInChildren<engine::MeshRenderer>())
            EXPECT_TRUE(renderer->GetMesh() && renderer->GetMesh()->IsValid())
                << renderer->GetObject().Name();
    }
    EXPECT_EQ(crossings, 2);

    int switches = 0;
    RoadBlock* first = road.block1.Get();
    // 400 frames of 25 units carry the car 10,000 units, which must bring more than 90 changes of
    // block1.
    for (int frame = 0; frame < 400; ++frame) {
        car.GetTransform().Translate({25.0f, 0.0f, 0.0f});
        engine.Step();
        if (road.block1.Get() != first) ++switches;
        first = road.block1.Get();
        // A block's position is its middle, so half its size back is where it starts.
        const float start = first->GetTransform().Position().x - first->GetSize() * 0.5f;
        // The car may be at most one frame's move past the start of block1. If the chain fell
        // further behind, the road ahead would run out.
        ASSERT_LE(car.GetTransform().Position().x, start + 25.0f);
        // Two crossings may not follow each other directly.
        ASSERT_FALSE(road.block1->crossRoad && road.block2->crossRoad);
    }
    EXPECT_GT(switches, 90);
}

// A location with wider lanes widens the road blocks; what stands beside the road keeps its shape and its
// distance from the road's middle, and follows its block along the road.
TEST_P(RaceWorldTest, WiderLanesWidenTheRoadButNotTheRoadside) {
    RoadGenerator& road = content::BuildRoadBlocks(GetParam());
    engine.Step();
    // The scale that turns the lane width the blocks were built with into 4.2.
    const float widen = 4.2f / RoadGenerator::kAuthoredLineWidth;
    RoadBlock& block = *road.roadBlocks.front();
    engine::Transform& transform = block.GetTransform();
    transform.SetLocalScale({1.0f, 1.0f, widen});
    transform.SetPosition({777.0f, 0.0f, 0.0f});
    engine.Step();

    // The roadside is an object of its own, found by the block's name. It must take over the
    // block's position but not its stretched z scale, while the barriers below are part of the
    // block and widen with it.
    const engine::Object* side = engine::FindObject(block.GetObject().Name() + "Side");
    ASSERT_NE(side, nullptr);
    EXPECT_FLOAT_EQ(side->GetTransform().Position().x, 777.0f);
    EXPECT_FLOAT_EQ(side->GetTransform().LossyScale().z, 1.0f);
    const engine::Transform* barriers = transform.Find("Barriers");
    ASSERT_NE(barriers, nullptr);
    EXPECT_FLOAT_EQ(barriers->LossyScale().z, widen);
}

TEST_P(RaceWorldTest, SkyKeepsAheadOfTheCamera) {
    engine::Object& camera = engine::CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    engine::Object& sky = content::BuildSky(GetParam());
    engine.Step();
    // Location 3 is the only one at night.
    EXPECT_EQ(engine::gl::Lighting::night, GetParam() == 3);
    camera.GetTransform().SetPosition({1234.0f, 3.0f, 0.0f});
    engine.Step();
    EXPECT_FLOAT_EQ(sky.GetTransform().Position().x, 1234.0f + content::kSkyDistance);
    EXPECT_NE(sky.GetComponent<engine::MeshRenderer>(), nullptr);
    // Removing the sky must also take its night light away, or the next scene would stay dark.
    engine::Destroy(&sky);
    engine.Step();
    EXPECT_FALSE(engine::gl::Lighting::night);
}

INSTANTIATE_TEST_SUITE_P(Locations, RaceWorldTest, ::testing::Values(0, 1, 2, 3));

TEST(WeatherRigTest, SnowShowsOnlyWithEffectsOn) {
    platform::Prefs::Install(nullptr);
    platform::Prefs::Current().SetInt(Global::PrefKeyNames::fxEnabled, 0);
    engine::Engine engine;
    engine::Object* rig = engine::Instantiate(content::WeatherRigTemplate());
    ASSERT_NE(rig, nullptr);
    engine.Step();
    auto* weather = rig->GetComponent<WeatherController>();
    EXPECT_EQ(engine::gl::Weather::snow, 0.0f);
    // A direct call brings the snow even though effects are stored as off. UpdateFxSettings then
    // reads the setting again and clears it.
    weather->EnableSnow(true);
    EXPECT_GT(engine::gl::Weather::snow, 0.0f);
    EXPECT_EQ(engine::gl::Weather::rain, 0.0f);
    weather->UpdateFxSettings();
    EXPECT_EQ(engine::gl::Weather::snow, 0.0f);
    engine::gl::Weather::Reset();
}

// Stage 31 snows. Its id stays behind once the stage is over: a race of another mode gets no snow from it.
TEST(WeatherRigTest, OnlyAStoryStageBringsItsWeather) {
    platform::Prefs::Install(nullptr);
    platform::Prefs::Current().SetInt(Global::PrefKeyNames::fxEnabled, 1);
    engine::Engine engine;
    engine::CreateObject("TSVManager").AddComponent<TSVManager>();
    engine.Step();
    StageController::s_currentStageID = 31;
    // The same stage id serves both rounds, so story mode alone decides whether it snows.
    for (const bool story : {true, false}) {
        Global::isStoryMode = story;
        engine::Object* rig = engine::Instantiate(content::WeatherRigTemplate());
        ASSERT_NE(rig, nullptr);
        engine.Step();
        EXPECT_EQ(engine::gl::Weather::snow > 0.0f, story);
        engine::Destroy(rig);
        engine.Step();
        // Cleared between rounds, so that snow from the first cannot be taken for snow in the
        // second.
        engine::gl::Weather::Reset();
    }
    // Both statics are put back by hand, as this test has no fixture to do it.
    Global::isStoryMode = false;
    StageController::s_currentStageID = 0;
}

}  // namespace
