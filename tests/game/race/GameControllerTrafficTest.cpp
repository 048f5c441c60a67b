/*
 * Calls the traffic generator by hand and checks where a car appears, in which lane, and what a
 * failed attempt leaves behind. The fixture sets up the lanes, a player whose own updates are off
 * and a one-row traffic table, so a result depends only on the player's speed, the blocked lanes
 * and the seed. Each call also schedules the next one, which the tests observe through IsInvoking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TrafficRig.h"
#include "engine/core/Random.h"
#include "game/data/TSVManager.h"
#include "game/race/PlayerCarControl.h"

namespace {

// One kind of traffic in free_mode: weight 1, two picks of cool-down, distance factor 1, spawning from 20
// km/h.
constexpr const char* kTraffic =
    "t\nn\nrow\trace_mode\tspawn_chance\tcar_spawn_mod_num\tcar_spawn_chance_mod\tcar_spawn_mod_speed\t"
    "car_spawn_distance\tcar_spawn_distance2\tspawn_period_mod_speed\tspawn_period_mod_speed2\tspawn_period\t"
    "spawn_period2\tspawn_period3\tplayer_speed_spawn\n"
    "0\t3\t1\t2\t1\t300\t1\t1\t100\t150\t0.5\t0.5\t0.5\t20\n";

// The traffic table has to be parsed before CreateSpawnCarsTable, which builds the spawn list from
// it. The tests then read that list's counter to follow the cool-down.
class GameControllerTrafficTest : public TrafficRig {
protected:
    GameControllerTrafficTest() {
        // The first lane carries oncoming traffic.
        Lanes({true, false, false, false});
        engine::Object& playerObject = engine::CreateObject("Player");
        playerObject.SetLayer(engine::Layers::Cars);
        playerObject.AddComponent<engine::BoxCollider>().SetSize({4.0f, 1.5f, 2.0f});
        player = &playerObject.AddComponent<PlayerCarControl>();
        // Neither the car nor the tables start: the tests call the generator by hand.
        player->SetEnabled(false);
        playerObject.GetTransform().SetPosition({0.0f, 0.0f, Centre(1)});
        race->playerObj = player;
        race->trafficCars = {trafficTemplate};
        race->trafficCarLimit = 10;

        tables = &engine::CreateObject("TSVManager").AddComponent<TSVManager>();
        tables->SetEnabled(false);
        EXPECT_TRUE(TSVManager::ParseTable(tables->_TrafficFileName, kTraffic, tables->_TrafficData));
        tables->CreateSpawnCarsTable();
        engine::Random::Seed(11);
    }

    // Something on the player's layer just past the spawn point, along the lane's traffic direction.
    engine::Object& Blocker(int lane, float spawnX) {
        engine::Object& blocker = engine::CreateObject("Blocker");
        blocker.SetLayer(engine::Layers::Cars);
        blocker.AddComponent<engine::BoxCollider>().SetSize({4.0f, 3.0f, 2.0f});
        // Traffic in a backward lane drives toward smaller x, so there the blocker stands 10 units
        // before the spawn point instead of 10 beyond it.
        const float along = race->tracks[static_cast<std::size_t>(lane)].backward ? -10.0f : 10.0f;
        blocker.GetTransform().SetPosition({spawnX + along, 0.0f, Centre(lane)});
        return blocker;
    }

    PlayerCarControl* player = nullptr;
    TSVManager* tables = nullptr;
};

TEST_F(GameControllerTrafficTest, PlacesOneCarAheadByItsSpeedInALaneItRemembers) {
    // The player stands at x = 0. At 80 km/h the car comes at 150 x 1.33 = 199.5, at 200 km/h at
    // 200 x 1.33 = 266, and 19 km/h is below the table's minimum of 20.
    const struct {
        float speedKmh;
        bool spawns;
        float x;
    } cases[] = {{80.0f, true, 199.5f}, {200.0f, true, 266.0f}, {19.0f, false, 0.0f}};
    for (const auto& c : cases) {
        player->currentSpeed = c.speedKmh;
        race->carCount = 0;
        race->GenerateTrafficCars();
        EXPECT_TRUE(race->IsInvoking("GenerateTrafficCars")) << "rescheduled on every run";
        const std::vector<TrafficCar*> cars = engine::FindObjectsOfType<TrafficCar>(true);
        ASSERT_EQ(cars.size(), c.spawns ? 1u : 0u) << c.speedKmh;
        EXPECT_EQ(race->carCount, c.spawns ? 1 : 0);
        if (!c.spawns) continue;
        const TrafficCar& car = *cars.front();
        EXPECT_NEAR(car.GetTransform().Position().x, c.x, 1e-3f) << c.speedKmh;
        EXPECT_EQ(car.trackIndex, race->lastTrackIndex);
        EXPECT_FLOAT_EQ(car.GetTransform().Position().z, Centre(car.trackIndex));
        EXPECT_EQ(car.backward, car.trackIndex == 0);
        // With the pending call removed, IsInvoking in the next case can only be true through that
        // case's own run. Destroying the car likewise lets the next case count from zero.
        race->CancelInvoke();
        engine::Destroy(&cars.front()->GetObject());
    }
}

TEST_F(GameControllerTrafficTest, NoFreeLaneSpawnsNothingAndUsesNoCoolDown) {
    player->currentSpeed = 100.0f;
    // At 100 km/h the spawn distance is still the 150 m that 80 km/h gave above.
    const float spawnX = 150.0f * Global::meter;
    std::vector<engine::Object*> blockers;
    for (int lane = 0; lane < 4; ++lane)
        blockers.push_back(&Blocker(lane, spawnX));

    race->GenerateTrafficCars();
    EXPECT_EQ(race->carCount, 0);
    EXPECT_EQ(race->lastTrackIndex, -1);
    EXPECT_TRUE(engine::FindObjectsOfType<TrafficCar>(true).empty());
    // A pick that found no room must not start the cool-down, or this one kind of traffic would be
    // held back without having spawned.
    EXPECT_EQ(tables->SpawnCarsList[0].counter, 0);
    EXPECT_TRUE(race->IsInvoking("GenerateTrafficCars")) << "the next attempt comes one period later";

    // With lane 3 open, the generator has to go on from a blocked first choice to the free lane;
    // the counter then takes the table's 2 picks.
    blockers[3]->SetActive(false);
    race->GenerateTrafficCars();
    EXPECT_EQ(race->carCount, 1);
    EXPECT_EQ(race->lastTrackIndex, 3) << "the only free lane, whichever was chosen first";
    EXPECT_EQ(tables->SpawnCarsList[0].counter, 2) << "the pick that spawned counts";
}

}  // namespace
