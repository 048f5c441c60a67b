/*
 * Checks what a watched video pays: PayReward chooses between fuel and hard currency from the
 * slider value and from whether the fuel system is available. Each test sets these first, then
 * compares the returned Payout with the tables or with the change in the balance. The
 * configuration is shared, so TearDown puts a default one back.
 */
#include <gtest/gtest.h>

#include "../menus/ShopRig.h"
#include "game/ads/game/AdManager.h"
#include "game/data/ConfigurationManager.h"
#include "game/frame/Global.h"

namespace {

class PayoutTest : public shoptest::ShopRig {
protected:
    void SetUp() override {
        ShopRig::SetUp();
        Launch();
        ConfigurationManager::Instancce().configuration.fuelAvailable = true;
    }
    void TearDown() override {
        ConfigurationManager::Instancce().configuration = DownloadedConfiguration{};
        ShopRig::TearDown();
    }
    static int Hard() { return static_cast<int>(ShopManager::instance->GetMoney(ShopManager::hard)); }
    // Global::SetFuel takes a change and not a level, so the difference is passed: going from 5 to
    // 3 passes -2.
    static void SetFuel(int fuel) {
        Prefs().SetInt("unlimitedGas", 0);
        Global::SetFuel(fuel - Global::CurrentFuel());
    }
};

TEST_F(PayoutTest, TheSliderPaysFuelOrHardCurrencyAsItOffered) {
    const TSVManager& tables = *TSVManager::instance;
    SetFuel(3);
    Global::SetShowAdSliderGasOrHard(0);
    AdManager::Payout fuel = AdManager::PayReward();
    EXPECT_FALSE(fuel.hard);
    EXPECT_EQ(fuel.amount, tables.BonusGas(3));
    EXPECT_EQ(Global::CurrentFuel(), 3 + tables.BonusGas(3));

    Global::SetShowAdSliderGasOrHard(1);
    const int before = Hard();
    AdManager::Payout hard = AdManager::PayReward();
    EXPECT_TRUE(hard.hard);
    EXPECT_EQ(Hard() - before, hard.amount);
    EXPECT_GT(hard.amount, 0);
}

TEST_F(PayoutTest, AFullTankGainsNothingAndTheRefillVideoPaysItsAdvertisedRow) {
    const TSVManager& tables = *TSVManager::instance;
    SetFuel(Global::MaxGasSize());
    Global::SetShowAdSliderGasOrHard(0);
    EXPECT_EQ(AdManager::PayReward().amount, 0) << "capped at the tank";

    SetFuel(1);
    // Value 2 pays the refill video's own table row, looked up by capacity, where value 0 pays the
    // BonusGas amount.
    Global::SetShowAdSliderGasOrHard(2);
    EXPECT_EQ(AdManager::PayReward().amount, tables.GasVideo(Global::FuelCapacity()));
}

TEST_F(PayoutTest, WithoutTheFuelSystemEveryRewardIsHardCurrency) {
    ConfigurationManager::Instancce().configuration.fuelAvailable = false;
    // Value 0 pays fuel in the first test; here the missing fuel system overrides it.
    Global::SetShowAdSliderGasOrHard(0);
    EXPECT_TRUE(AdManager::PayReward().hard);
}

}  // namespace
