/*
 * Exercises the garage's selection, car sales, upgrades, paint and decals. A test usually sets
 * exact balances, calls the controller, then compares the stored balance with a car loaded afresh
 * from saved data, so a change made only in memory would not pass. The selected index and the car
 * list are static and shared with the controller. GaragePaintTest reuses the same fixture and adds
 * the colour buttons.
 */
#include "game/menus/garage/GarageController.h"

#include <gtest/gtest.h>

#include "game/frame/PrefKeyNames.h"
#include "game/menus/ShopRig.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/menus/garage/ColorButton.h"
#include "game/menus/garage/UpgradeButton.h"

namespace {

using Keys = Global::PrefKeyNames;

// Car 1 of the shipped catalogue: 5000 soft or 60 hard; speed prices 0;400;650;950;1200;1600, life prices
// 30;60;120, extra-time prices 25;50;100.
class GarageControllerTest : public shoptest::ShopRig {
protected:
    GarageController& Open(int storedCar = 0) {
        // Stored before the controller exists, because the controller opens on this car.
        Prefs().SetInt(Keys::car, storedCar);
        Launch();
        engine::Object& pane = engine::CreateObject("Garage");
        GarageController& garage = pane.AddComponent<GarageController>();
        garage.buttonSpeedUpgrade = &engine::CreateObject("Speed").AddComponent<UpgradeButton>();
        garage.buttonSpeedUpgrade->levelText =
            &engine::CreateObject("Level").AddComponent<engine::TextMesh>();
        garage.buttonSpeedUpgrade->priceText =
            &engine::CreateObject("Price").AddComponent<engine::TextMesh>();
        // Gives the new components time to start before a test reads their texts.
        Frames(2);
        return garage;
    }
    static void SetBalances(int soft, int hard) {
        // Overwrites the balances instead of crediting them, so tests can state exact sums. Call
        // it after Open, whose launch works on the same preferences.
        Prefs().SetInt(VirtualCurrencyManager::BalanceKey("Money"), soft);
        Prefs().SetInt(VirtualCurrencyManager::BalanceKey("Premium"), hard);
    }
    static int Soft() { return VirtualCurrencyManager::GetCurrencyBalance("Money"); }
    static int Hard() { return VirtualCurrencyManager::GetCurrencyBalance("Premium"); }
    static CarInfo Saved(int slot) {
        return CarInfo::Load(*CarsData::instance->cars[static_cast<std::size_t>(slot)]);
    }
};

TEST_F(GarageControllerTest, OpensOnTheStoredCarClampedToTheCatalogue) {
    GarageController& garage = Open(999);
    // The stored 999 is beyond the catalogue and is clamped to the last index.
    EXPECT_EQ(GarageController::selectedCarIndex, static_cast<int>(CarsData::carsInfo.size()) - 1);
    garage.NextCar();
    EXPECT_EQ(GarageController::selectedCarIndex, 0) << "after the last car comes the first";
    garage.PreviousCar();
    // Stepping back from car 0 wraps to the last car, and the choice is stored as well as
    // selected.
    EXPECT_EQ(Prefs().GetInt(Keys::car), static_cast<int>(CarsData::carsInfo.size()) - 1);
}

TEST_F(GarageControllerTest, ABoughtCarIsChargedOnceAndNeverTwice) {
    GarageController& garage = Open(1);
    SetBalances(6000, 0);
    garage.BuyCar();
    // 6000 less the price of 5000. The remaining 1000 must survive both further attempts below.
    EXPECT_EQ(Soft(), 1000);
    EXPECT_TRUE(Saved(1).available);
    garage.BuyCar();
    garage.BuyCarPremium();
    EXPECT_EQ(Soft(), 1000) << "a car owned is not sold again";

    SetBalances(0, 0);
    garage.SelectCar(2);
    garage.BuyCar();
    EXPECT_FALSE(Saved(2).available) << "a debit that fails gives nothing";
}

TEST_F(GarageControllerTest, APremiumCarComesWithOneLevelOfTimeAndLife) {
    GarageController& garage = Open(1);
    SetBalances(0, 60);
    // Read before the purchase, since the bonus life is added to whatever the car already has.
    const int lives = Saved(1).totalLives;
    garage.BuyCarPremium();
    // The balance equals the price exactly, which is enough to buy.
    EXPECT_EQ(Hard(), 0);
    EXPECT_EQ(Saved(1).extraTime, 1);
    EXPECT_EQ(Saved(1).lives, 1);
    EXPECT_EQ(Saved(1).totalLives, lives + 1);
}

TEST_F(GarageControllerTest, UpgradesFollowTheirListsAndStopAtTheTop) {
    GarageController& garage = Open(0);
    SetBalances(100000, 1000);
    EXPECT_EQ(garage.buttonSpeedUpgrade->priceText->text, "300") << "the step to level 1 costs item 1";
    // The label counts from 1 while the saved level counts from 0.
    EXPECT_EQ(garage.buttonSpeedUpgrade->levelText->text, "LV. 1");
    // Ten calls for five possible steps: the surplus calls must neither raise the level nor
    // charge.
    for (int i = 0; i < 10; ++i)
        garage.UpgradeSpeed();
    EXPECT_EQ(Saved(0).speed, 5) << "six prices: levels 0 to 5";
    // The steps cost 3850 in total, leaving 96150. Item 0 of the speed list is never charged.
    EXPECT_EQ(Soft(), 100000 - (300 + 500 + 750 + 1000 + 1300));
    EXPECT_TRUE(garage.buttonSpeedUpgrade->Locked());

    for (int i = 0; i < 10; ++i)
        garage.UpgradeLives();
    // Unlike speed, lives are priced by the current level: level 0 pays item 0, which is 30, so
    // three prices allow three steps.
    EXPECT_EQ(Saved(0).lives, 3) << "gated on the same level it is priced on";
    for (int i = 0; i < 10; ++i)
        garage.UpgradeExtraTime();
    EXPECT_EQ(Saved(0).extraTime, 2);
    // Only the first two extra-time prices are paid, because that upgrade stops at level 2. 1000 -
    // 210 - 75 leaves 715.
    EXPECT_EQ(Hard(), 1000 - (30 + 60 + 120) - (25 + 50));
}

TEST_F(GarageControllerTest, TheCarRacedMostIsTheFavouriteButNotInTheDailyRace) {
    Open(0);
    Prefs().SetInt(Keys::car, 3);
    Global::playModeType = Global::daily_race;
    GarageController::CheckFavouriteCar();
    // A daily race is not counted, so the car's tally stays at 0.
    EXPECT_EQ(CarsData::carsInfo[3].races, 0);
    Global::playModeType = Global::one_line;
    GarageController::CheckFavouriteCar();
    // One counted race is enough here, as no other car has raced.
    EXPECT_EQ(Prefs().GetInt(Keys::favouriteCarIndex), 3);
    EXPECT_EQ(Prefs().GetString(Keys::favouriteCar), CarsData::instance->cars[3]->displayName);
}

}  // namespace

namespace {

// Car 0's paint prices are 0;250;250;400;400;600; the catalogue's decals cost 0, 300, 500 and 800.
class GaragePaintTest : public GarageControllerTest {
protected:
    GarageController& OpenWithPaint() {
        GarageController& garage = Open(0);
        for (int i = 0; i < 6; ++i) {
            auto& button = engine::CreateObject("Color" + std::to_string(i)).AddComponent<ColorButton>();
            button.garage = &garage;
            // The id is the colour's index, so the six buttons match the six paint prices.
            button.id = i;
            garage.colorButtons.emplace_back(&button);
        }
        // Open selected the car before any colour button existed. Selecting it again brings the
        // new buttons in line with the colours owned.
        garage.SelectCar(0);
        return garage;
    }
    ColorButton& Button(GarageController& garage, int i) {
        return *garage.colorButtons[static_cast<std::size_t>(i)];
    }
};

TEST_F(GaragePaintTest, ALockedColourIsPreviewedThenBoughtAndKept) {
    GarageController& garage = OpenWithPaint();
    SetBalances(1000, 0);
    EXPECT_FALSE(Button(garage, 1).available);
    garage.BuyColor(Button(garage, 1));
    EXPECT_EQ(garage.selectedColorIndex, 1) << "the first tap previews";
    EXPECT_EQ(Saved(0).color, 0) << "a preview is not saved";

    // The overload without an argument buys whatever colorToBuy points to; the one taking a button
    // only previewed it.
    garage.colorToBuy = &Button(garage, 1);
    garage.BuyColor();
    // 1000 less 250, the price of colour 1.
    EXPECT_EQ(Soft(), 750);
    EXPECT_EQ(Saved(0).color, 1);
    EXPECT_TRUE(Saved(0).colors[1]);
    EXPECT_TRUE(Button(garage, 1).available);
    garage.BuyColor();
    EXPECT_EQ(Soft(), 750) << "an owned colour is not sold again";
}

TEST_F(GaragePaintTest, AnUnownedDecalIsOnlyPreviewedAndLeavingTheTabRestoresTheCommittedOne) {
    GarageController& garage = OpenWithPaint();
    garage.ShowDecals();
    garage.NextDecal();
    EXPECT_EQ(garage.selectedDecalIndex, 1);
    EXPECT_EQ(Saved(0).decal, 0) << "not owned: previewed, never saved";
    garage.ShowUpgrade();
    // Opening the upgrade tab drops the preview and returns to decal 0, the one saved with the
    // car.
    EXPECT_EQ(garage.selectedDecalIndex, 0);
}

TEST_F(GaragePaintTest, DecalAndColourTogetherCostTheirSumAndAreBoughtBothOrNeither) {
    GarageController& garage = OpenWithPaint();
    garage.SelectColor(3, false);
    garage.selectedDecalIndex = 2;
    // 899 would pay for either item alone but not for both at 900. Two separate debits would sell
    // the first and fail on the second, so the sum has to be checked before anything is given.
    SetBalances(899, 0);
    garage.BuyDecalAndColor();
    EXPECT_EQ(Soft(), 899);
    EXPECT_FALSE(Saved(0).colors[3]);
    EXPECT_FALSE(Saved(0).decals[2]);

    SetBalances(900, 0);
    garage.BuyDecalAndColor();
    EXPECT_EQ(Soft(), 0) << "400 for the paint and 500 for the decal";
    EXPECT_EQ(Saved(0).color, 3);
    EXPECT_EQ(Saved(0).decal, 2);
}

}  // namespace
