/*
 * Builds a road of blocks in the bare race world and checks the chain of four that the generator
 * keeps ahead of the car. MakeRoad wires the blocks and steps the engine once, after which block1
 * to block4 can be read. The tests then move the chain either by putting the car into a block's
 * trigger or by calling SwitchRoadBlocks directly. Chain, ExpectSoundChain and Drive read the
 * `generator` member, so MakeRoad has to run before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "WorldRig.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/TSVManager.h"
#include "game/race/LinesController.h"
#include "game/race/RoadBlock.h"
#include "game/race/RoadGenerator.h"

namespace {

// One block to build: its length along x, used for both trigger and asphalt, and whether it is a
// crossing.
struct Plan {
    float length;
    bool crossing;
};

class RoadGeneratorTest : public WorldRig {
protected:
    // Blocks as the scenes lay them out: a root with the trigger over its road, parked far behind.
    RoadGenerator& MakeRoad(const std::vector<Plan>& plans) {
        // A fixed seed makes the generator's draws repeat from run to run.
        engine::Random::Seed(7);
        // The batch stays open until each block has its trigger, its asphalt and its place in
        // roadBlocks; the Step after it comes before any test reads the chain.
        engine.BeginBatch();
        generator = &engine::CreateObject("RoadGenerator").AddComponent<RoadGenerator>();
        for (std::size_t i = 0; i < plans.size(); ++i) {
            engine::Object& block = engine::CreateObject("Block" + std::to_string(i));
            block.SetLayer(engine::Layers::IgnoreRaycast);
            // Block 0 waits at x = -5000, block 7 at -40000: far apart from one another and from
            // the car, which starts at x = 14, so no parked block is entered by accident.
            block.GetTransform().SetPosition({-5000.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
            auto& trigger = block.AddComponent<engine::BoxCollider>();
            trigger.SetTrigger(true);
            trigger.SetSize({plans[i].length, 4.0f, 18.0f});
            RoadBlock& road = block.AddComponent<RoadBlock>();
            road.roadGenerator = generator;
            road.crossRoad = plans[i].crossing;
            engine::Object& asphalt = engine::CreateObject("Road");
            asphalt.GetTransform().SetParent(&block.GetTransform(), false);
            auto& renderer = asphalt.AddComponent<engine::MeshRenderer>();
            renderer.SetMesh(engine::Mesh::Box({plans[i].length, 0.04f, 17.0f}));
            road.road = &renderer;
            generator->roadBlocks.push_back(&road);
        }
        engine.EndBatch();
        engine.Step();
        return *generator;
    }

    std::vector<RoadBlock*> Chain() const {
        return {generator->block1.Get(), generator->block2.Get(), generator->block3.Get(),
                generator->block4.Get()};
    }

    // A block's position is its centre: one 120 long at x = 0 starts at -60.
    static float Start(const RoadBlock& block) {
        return block.GetTransform().Position().x - block.GetSize() * 0.5f;
    }

    // The chain holds four distinct blocks end to end, and no crossing follows a crossing.
    void ExpectSoundChain() const {
        const std::vector<RoadBlock*> chain = Chain();
        // The later checks dereference the pointers, so a null ends this helper here. ASSERT
        // leaves only the helper; the calling test goes on.
        ASSERT_TRUE(std::all_of(chain.begin(), chain.end(), [](RoadBlock* b) { return b != nullptr; }));
        EXPECT_EQ(std::set<RoadBlock*>(chain.begin(), chain.end()).size(), 4u);
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            const float end = chain[i]->GetTransform().Position().x + chain[i]->GetSize() * 0.5f;
            // Beyond x = 32768 neighbouring floats lie about 0.004 apart, more than this
            // tolerance, so after the long drive the two edges must be equal.
            EXPECT_NEAR(Start(*chain[i + 1]), end, 1e-3f);
            EXPECT_FALSE(chain[i]->crossRoad && chain[i + 1]->crossRoad);
        }
    }

    // Drives the car along +x by `stepMetres` a frame; counts the chain's moves.
    int Drive(PlayerCarControl& car, float metres, float stepMetres) {
        // Only one change of block1 can be counted per frame, so stepMetres has to stay below the
        // shortest block; the tests use 30 against 72.
        int switches = 0;
        RoadBlock* first = generator->block1.Get();
        for (float driven = 0.0f; driven < metres; driven += stepMetres) {
            // MakeCar switched the car's own drive off, so the test moves it and Step lets the
            // triggers notice.
            car.GetTransform().Translate({stepMetres, 0.0f, 0.0f});
            engine.Step();
            if (generator->block1.Get() != first) {
                ++switches;
                // Updated before the position check below, which must measure against the new
                // front block.
                first = generator->block1.Get();
            }
            // The car never runs past the start of the chain: the whole chain lies ahead of it.
            EXPECT_LE(car.GetTransform().Position().x, Start(*first) + stepMetres);
        }
        return switches;
    }

    // Points at the road built last; a second MakeRoad in one test replaces it.
    RoadGenerator* generator = nullptr;
};

// Four blocks are always outside the chain and only two of the eight are crossings, so at least
// two of those four are plain.
const std::vector<Plan> kEightBlocks = {{72, false},  {96, false}, {120, true}, {84, false},
                                        {108, false}, {96, true},  {72, false}, {120, false}};

// Even if each block were the longest, 120, the 40000 metres would cross 333 of them, hence the
// bound of 300.
TEST_F(RoadGeneratorTest, KeepsFourBlocksAheadForHundredsOfBlocks) {
    MakeRoad(kEightBlocks);
    ExpectSoundChain();
    // The first block is centred on the origin. The shortest reaches from -36 to 36, so a car at x
    // = 14 stands inside it whichever block was drawn.
    EXPECT_FLOAT_EQ(generator->block1->GetTransform().Position().x, 0.0f);
    PlayerCarControl& car = MakeCar({14.0f, 0.0f, 0.0f}, 100.0f);
    const int switches = Drive(car, 40000.0f, 30.0f);
    EXPECT_GT(switches, 300);
    ExpectSoundChain();
}

TEST_F(RoadGeneratorTest, MissedTriggerDoesNotStopTheRoad) {
    MakeRoad(kEightBlocks);
    PlayerCarControl& car = MakeCar({14.0f, 0.0f, 0.0f}, 100.0f);
    engine.Step();
    // The car's collider is off while it crosses the next block (a restart, a view change) and comes back
    // inside the block after it: that block's entry must still move the chain past both.
    RoadBlock& landing = *generator->block2;
    // Taken before the jump, as the expected start of the new block1 once the chain has moved past
    // the landing block.
    const float landingEnd = landing.GetTransform().Position().x + landing.GetSize() * 0.5f;
    auto* collider = car.GetComponent<engine::BoxCollider>();
    // With the collider off, the jump itself enters nothing; switching it on again, one frame
    // later, makes the entry happen inside the landing block.
    collider->SetEnabled(false);
    car.GetTransform().SetPosition({landing.GetTransform().Position().x, 0.0f, 0.0f});
    engine.Step();
    collider->SetEnabled(true);
    engine.Step();
    EXPECT_NEAR(Start(*generator->block1), landingEnd, 1e-3f);
    // An entry that moved the chain leaves the flag set, unlike the entry in the next test.
    EXPECT_TRUE(landing.switching);
    EXPECT_GT(Drive(car, 3000.0f, 30.0f), 20);
    ExpectSoundChain();
}

// Entering a block outside the chain must not leave it marked as switching.
TEST_F(RoadGeneratorTest, EntryThatMovesNothingLeavesTheBlockFree) {
    MakeRoad(kEightBlocks);
    PlayerCarControl& car = MakeCar({14.0f, 0.0f, 0.0f}, 100.0f);
    RoadBlock* parked = nullptr;
    // The block under the car has left the chain too, but its entry set `switching`, so the
    // condition passes over it. The last match is kept.
    for (const auto& block : generator->roadBlocks) {
        const std::vector<RoadBlock*> chain = Chain();
        if (std::find(chain.begin(), chain.end(), block.Get()) == chain.end() && !block->switching)
            parked = block.Get();
    }
    ASSERT_NE(parked, nullptr);
    car.GetTransform().SetPosition(parked->GetTransform().Position());
    engine.Step();
    EXPECT_FALSE(parked->switching);
}

// Five blocks less the four in the chain leave exactly one, so block4 can be predicted without
// knowing the draw. The block pushed out in one round is the free one of the next.
TEST_F(RoadGeneratorTest, FiveBlocksWithoutCrossingsAppendTheOneFreeBlock) {
    MakeRoad({{60, false}, {70, false}, {80, false}, {90, false}, {100, false}});
    for (int i = 0; i < 20; ++i) {
        std::vector<RoadBlock*> chain = Chain();
        RoadBlock* free = nullptr;
        for (const auto& block : generator->roadBlocks)
            if (std::find(chain.begin(), chain.end(), block.Get()) == chain.end()) free = block.Get();
        // Called without a car, so nothing but this call moves the chain; `free` must be found
        // before it.
        ASSERT_TRUE(generator->SwitchRoadBlocks(*generator->block1));
        EXPECT_EQ(generator->block4.Get(), free);
        ExpectSoundChain();
    }
}

TEST_F(RoadGeneratorTest, OnlyCrossingsFreeStillExtendsTheRoad) {
    // After a crossing only the other crossing is free: the road goes on rather than drawing for ever.
    MakeRoad({{60, true}, {70, true}, {80, false}, {90, false}, {100, false}});
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(generator->SwitchRoadBlocks(*generator->block1));
    // Only distinctness is checked: ExpectSoundChain would reject the two adjacent crossings that
    // this road may need.
    const std::vector<RoadBlock*> chain = Chain();
    EXPECT_EQ(std::set<RoadBlock*>(chain.begin(), chain.end()).size(), 4u);
}

// A width of 3.78 gives scale 1, and 3.9 gives about 1.032. Five lines are centred on the road: at
// 3.9 they lie at z = -7.8, -3.9, 0, 3.9 and 7.8.
TEST_F(RoadGeneratorTest, LocationLineWidthWidensBlocksAndSpreadsLines) {
    engine::CreateObject("TSVManager").AddComponent<TSVManager>();
    engine.Step();
    struct Case {
        Global::SceneType location;
        float lineWidth;
    };
    for (const Case& c : {Case{Global::suburbs, 3.78f}, Case{Global::desert, 3.9f}}) {
        SCOPED_TRACE(c.lineWidth);
        ASSERT_FLOAT_EQ(TSVManager::instance->LineWidth(c.location), c.lineWidth);
        // Set before MakeRoad, because the blocks are checked right after it for this location's
        // width.
        Global::sceneType = c.location;
        MakeRoad(kEightBlocks);
        for (const auto& block : generator->roadBlocks)
            EXPECT_FLOAT_EQ(block->GetTransform().LocalScale().z, c.lineWidth / 3.78f);

        engine.BeginBatch();
        auto& lines = engine::CreateObject("Lines").AddComponent<LinesController>();
        for (int i = 0; i < 5; ++i) {
            engine::Object& line = engine::CreateObject("Line");
            // The z of 100 is a value the controller must overwrite, while x = 3 must survive.
            line.GetTransform().SetLocalPosition({3.0f, 0.5f, 100.0f});
            lines._Lines.push_back(&line);
        }
        engine.EndBatch();
        engine.Step();
        for (int i = 0; i < 5; ++i) {
            const glm::vec3 at = lines._Lines[static_cast<std::size_t>(i)]->GetTransform().LocalPosition();
            EXPECT_FLOAT_EQ(at.z, c.lineWidth * static_cast<float>(i - 2));
            EXPECT_FLOAT_EQ(at.x, 3.0f);
        }
    }
}

}  // namespace
