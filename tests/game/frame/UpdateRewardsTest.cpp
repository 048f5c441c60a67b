/*
 * Checks the one-time conversion of old car saves into slots of the current catalogue. Each test
 * writes old-format preferences, and Launch builds the car data and tables before adding
 * UpdateRewards, which converts on its own while the engine runs. The outcome is read back from
 * the preferences, the currency balance and freshly loaded cars. A stored mark ends the matter:
 * once it is set, later runs leave old saves alone.
 */
#include "game/frame/UpdateRewards.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/data/CarCatalogue.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "platform/prefs/Prefs.h"

namespace {

// An old save: speed, steering, brake at 3..5, total lives at 8, owned at 12.
std::string OldSave(int speed, int totalLives, bool owned) {
    return "x;0;0;" + std::to_string(speed) + ";0;0;4;1;" + std::to_string(totalLives) + ";0;0;0;" +
           (owned ? "1" : "0");
}

class UpdateRewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        // This static outlives the engine, so it is cleared for the CarsData that the next Launch
        // creates.
        CarsData::_Initialized = false;
    }
    void Launch() {
        engine::Object& data = engine::CreateObject("Data");
        CarCatalogue::Author(data.AddComponent<CarsData>());
        data.AddComponent<TSVManager>();
        engine::CreateObject("UpdateRewards").AddComponent<UpdateRewards>();
        engine.Run(5);
    }
    static platform::Prefs& Prefs() { return platform::Prefs::Current(); }
    // Works only after Launch, since it goes through CarsData::instance.
    static CarInfo Car(int slot) { return CarInfo::Load(*CarsData::instance->cars[slot]); }

    engine::Engine engine;
};

TEST_F(UpdateRewardsTest, OldCarsBecomeTheFirstSlotsWithEveryPaintAndOneGoldEach) {
    // Two owned cars, one not owned and one unreadable save: only the first two count, giving 2
    // Premium and slots 0 and 1 in key order.
    Prefs().SetString("Car2", OldSave(0, 1, true));
    Prefs().SetString("Car5", OldSave(2, 3, true));
    Prefs().SetString("Car6", OldSave(2, 3, false));
    Prefs().SetString("Car7", "short;text");
    Launch();
    EXPECT_TRUE(UpdateRewards::s_UpdateChecked);
    EXPECT_EQ(engine::FindObject("UpdateRewards", true), nullptr);
    EXPECT_TRUE(Global::IsUpdateRewarded());
    EXPECT_EQ(VirtualCurrencyManager::GetCurrencyBalance("Premium"), 2);
    EXPECT_EQ(Prefs().GetInt("car"), 1);
    // Old keys go away even when they earned nothing, as with the unowned and the unreadable save.
    for (const char* key : {"Car2", "Car5", "Car6", "Car7"})
        EXPECT_FALSE(Prefs().HasKey(key)) << key;

    const CarInfo plain = Car(0);
    EXPECT_TRUE(plain.available);
    EXPECT_EQ(plain.speed, 0) << "an old car without upgrades unlocks without them";
    EXPECT_TRUE(Car(1).available);
    // Car5 had upgrades, so its new slot gets the full number of speed upgrades, not the 2 from
    // the old save.
    EXPECT_EQ(Car(1).speed, TSVManager::instance->GetSpeedUpgradesCount(1));
    // Paints and decals are unlocked in the whole catalogue, including slots that stay locked.
    for (int slot = 0; slot < static_cast<int>(CarsData::carsInfo.size()); ++slot) {
        for (bool bought : Car(slot).colors)
            EXPECT_TRUE(bought) << "slot " << slot;
        for (bool bought : Car(slot).decals)
            EXPECT_TRUE(bought) << "slot " << slot;
    }
}

TEST_F(UpdateRewardsTest, NothingToConvertOnlySetsTheMarkAndTheMarkStopsEveryLaterRun) {
    Launch();
    EXPECT_TRUE(Global::IsUpdateRewarded());
    EXPECT_EQ(VirtualCurrencyManager::GetCurrencyBalance("Premium"), 0);
    EXPECT_FALSE(Car(2).available);

    // Written after the mark was set; a second component is needed because the first removed its
    // own object.
    Prefs().SetString("Car1", OldSave(0, 1, true));
    engine::CreateObject("UpdateRewards").AddComponent<UpdateRewards>();
    engine.Run(3);
    EXPECT_EQ(VirtualCurrencyManager::GetCurrencyBalance("Premium"), 0);
    EXPECT_TRUE(Prefs().HasKey("Car1")) << "a run after the mark touches nothing";
}

}  // namespace
