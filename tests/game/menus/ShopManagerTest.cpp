/*
 * Runs the currency balances and the shop against a simulated store. Buy only starts a purchase;
 * the test then steps the engine until the store's answer arrives and reads the outcome from the
 * preferences, where balances, ownership flags and cars are kept. Each Launch replaces the engine
 * but keeps the preferences and the store's receipts, which lets one test play several app starts
 * and check what a restore grants. A ShopManager reference therefore belongs to its own Launch and
 * must not be used after the next one.
 */
#include "game/menus/ShopManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/data/CarInfo.h"
#include "game/frame/Global.h"
#include "game/menus/ShopRig.h"
#include "game/menus/VirtualCurrencyManager.h"

namespace {

using Keys = Global::PrefKeyNames;
using platform::store::Answer;

class ShopManagerTest : public shoptest::ShopRig {
protected:
    static int Hard() { return VirtualCurrencyManager::GetCurrencyBalance("Premium"); }
    static int Soft() { return VirtualCurrencyManager::GetCurrencyBalance("Money"); }
    // Loads the saved state into a new CarInfo, so the result is a snapshot: call it again after a
    // grant, and call Save to keep a change. It needs a Launch first, which creates
    // CarsData::instance.
    static CarInfo Car(int slot) { return CarInfo::Load(*CarsData::instance->cars[slot]); }
};

TEST(VirtualCurrencyManagerTest, DebitsAndCreditsNeverGoWrong) {
    // This is a plain TEST without the rig's SetUp, so it installs its own empty preferences.
    platform::Prefs::Install(nullptr);
    struct Case {
        int balance;
        bool credit;
        double amount;
        bool result;
        int after;
    };
    // It is the amount that is truncated, not the new balance: 50 - 2.5 leaves 48, while cutting
    // 47.5 would leave 47. Negative and NaN amounts are refused with false, but a credit that is
    // too large succeeds and stops at INT_MAX. The 1e300 row needs that limit applied before the
    // conversion, because converting an out-of-range double to int is undefined.
    for (const Case& c : {
             Case{50, false, 50, true, 0},                // exactly the balance
             Case{50, false, 51, false, 50},              // one more: nothing changes
             Case{50, false, 2.5, true, 48},              // truncated when stored
             Case{2, false, 2.5, false, 2},               // compared before truncation
             Case{50, false, -10, false, 50},             // a negative debit would be a credit
             Case{50, true, 2.9, true, 52},               // truncated
             Case{INT_MAX - 5, true, 10, true, INT_MAX},  // no overflow
             Case{0, true, 1e300, true, INT_MAX},
             Case{50, true, -10, false, 50},
             Case{50, true, std::numeric_limits<double>::quiet_NaN(), false, 50},
         }) {
        SCOPED_TRACE(std::to_string(c.balance) + (c.credit ? " + " : " - ") + std::to_string(c.amount));
        // Writing the balance directly makes each row independent of the one before it.
        platform::Prefs::Current().SetInt(VirtualCurrencyManager::BalanceKey("Money"), c.balance);
        const bool result = c.credit ? VirtualCurrencyManager::CreditBalance("Money", c.amount)
                                     : VirtualCurrencyManager::DebitBalance("Money", c.amount);
        EXPECT_EQ(result, c.result);
        // Checked for refused rows too: a false result must leave the balance as it was.
        EXPECT_EQ(VirtualCurrencyManager::GetCurrencyBalance("Money"), c.after);
    }
    EXPECT_EQ(ShopManager::Currency(ShopManager::hard), "Premium");
    // A value outside the enumerators falls back to the soft currency.
    EXPECT_EQ(ShopManager::Currency(static_cast<ShopManager::CurrencyType>(7)), "Money");
}

TEST_F(ShopManagerTest, RewardsAndPricesFollowTheTablesAndTheStore) {
    ShopManager& shop = Launch();
    ASSERT_TRUE(shop.IsInitialized());
    EXPECT_EQ(shop.GetPrice(ShopManager::Pack8), "$19.99");
    EXPECT_EQ(shop.GetPrice(ShopManager::Soft3), "$17.99");
    // A purchase type without a product gives an empty price instead of failing.
    EXPECT_EQ(shop.GetPrice(static_cast<ShopManager::PurchaseType>(17)), "");
    EXPECT_EQ(shop.GetProductIDPrice("com.zarnworks.and.kolvo_drive.iap.health_1_1"), "");

    auto reward = ShopManager::GetReward(ShopManager::Soft2);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Currency(), ShopManager::soft);
    EXPECT_EQ(reward->StringAmount(), "100,000");
    EXPECT_EQ(ShopManager::GetReward(ShopManager::Hard3)->Amount(), 2500);
    // NoAds pays no currency, so it has no reward; buying it sets a stored flag instead.
    EXPECT_FALSE(ShopManager::GetReward(ShopManager::NoAds));
    EXPECT_EQ(shop.CurrencyIcon(ShopManager::hard), "");
}

TEST_F(ShopManagerTest, ConfirmedPurchaseGrantsTheConfirmedProduct) {
    ShopManager& shop = Launch();
    shop.Buy(ShopManager::Hard2);
    EXPECT_TRUE(shop.m_PurchaseInProgress);
    // The grant goes by what the store confirmed, whatever the reward field says by then.
    shop._Reward = ShopManager::PurchaseReward(5, ShopManager::soft);
    // Stops short of the store's answer, to prove that nothing is granted while the purchase is
    // only pending.
    Frames(platform::store::Store::AnswerFrames - 2);
    EXPECT_EQ(Hard(), 0);
    Answered();
    EXPECT_EQ(Hard(), 1000);
    EXPECT_EQ(Soft(), 0);
    EXPECT_FALSE(shop.m_PurchaseInProgress);
}

TEST_F(ShopManagerTest, CancelledFailedAndUnansweredPurchasesChangeNothing) {
    // The preferences survive from one round to the next, so a wrong grant in an early round would
    // also break the zero balances expected later.
    for (Answer answer : {Answer::Cancel, Answer::Fail, Answer::Never}) {
        ShopManager& shop = Launch(answer);
        shop.Buy(ShopManager::Hard1);
        // A second Buy directly after the first must not lead to a grant either.
        shop.Buy(ShopManager::Soft1);
        Answered();
        EXPECT_EQ(shop.m_PurchaseInProgress, answer == Answer::Never);
        // An unanswered purchase is given up after the time-out.
        Frames(static_cast<int>(ShopManager::PurchaseTimeoutSeconds * 60) + 2);
        // The wait turns seconds into frames at 60 a second, with two frames to spare. Cancel and
        // Fail had already cleared the flag; only the unanswered purchase depends on this wait.
        EXPECT_FALSE(shop.m_PurchaseInProgress);
        EXPECT_EQ(Hard(), 0);
        EXPECT_EQ(Soft(), 0);
    }
}

TEST_F(ShopManagerTest, OfflineNothingStarts) {
    ShopManager& shop = Launch();
    // Goes offline after Launch, so the shop is already initialised and it is Buy itself that
    // declines.
    platform::Device::SetOffline(true);
    shop.Buy(ShopManager::Hard1);
    EXPECT_FALSE(shop.m_PurchaseInProgress);
    Answered();
    EXPECT_EQ(Hard(), 0);
}

TEST_F(ShopManagerTest, PermanentFlagsAndTheSuccessAction) {
    ShopManager& shop = Launch();
    int ran = 0;
    shop.succesAction = [&ran] { ++ran; };
    shop.Buy(ShopManager::DoubleMoney);
    // Buy empties the field even for DoubleMoney, which does not run the action: ran is still 0
    // after that purchase was answered.
    EXPECT_FALSE(shop.succesAction) << "a success action belongs to the one Buy after it was set";
    Answered();
    EXPECT_EQ(Prefs().GetInt(Keys::doubleMoney), 1);
    EXPECT_EQ(Prefs().GetInt(Keys::noAds), 0);
    EXPECT_EQ(Prefs().GetInt(Keys::doubleMoneyNoAds), 0);

    shop.Buy(ShopManager::DoubleMoneyNoAds);
    Answered();
    EXPECT_EQ(Prefs().GetInt(Keys::doubleMoneyNoAds), 1);
    EXPECT_EQ(ran, 0) << "the action set before another purchase does not carry over";

    shop.Buy(ShopManager::NoAds);
    Answered();
    EXPECT_EQ(Prefs().GetInt(Keys::noAds), 1);
}

TEST_F(ShopManagerTest, DoubleMoneyNoAdsRunsItsSuccessActionOnce) {
    ShopManager& shop = Launch();
    int ran = 0;
    shop.succesAction = [&ran] { ++ran; };
    shop.Buy(ShopManager::DoubleMoneyNoAds);
    Answered();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Prefs().GetInt(Keys::doubleMoneyNoAds), 1);
    // The combined product sets only its own flag, so noAds and doubleMoney stay 0 for an owner of
    // both. Code that asks about either benefit has to look at doubleMoneyNoAds as well.
    EXPECT_EQ(Prefs().GetInt(Keys::noAds), 0);
    EXPECT_EQ(Prefs().GetInt(Keys::doubleMoney), 0);
}

TEST_F(ShopManagerTest, APackProductGrantsItsOwnPack) {
    ShopManager& shop = Launch();
    // Another pack is on offer; the store confirms pack 3.
    StarterPack::_Pack = TSVManager::instance->_StarterPacksList[0];
    shop.Buy(ShopManager::Pack3);
    Answered();
    // Pack numbers start at 1 and the list at 0, so Pack3 is item 2.
    const TSVManager::StarterPack& pack = TSVManager::instance->_StarterPacksList[2];
    EXPECT_TRUE(Car(pack.CarOrder).available);
    // The car was not owned before, so its lives are the pack's extra lives on top of the one it
    // starts with.
    EXPECT_EQ(Car(pack.CarOrder).totalLives, pack.ExtraLife + 1);
    EXPECT_EQ(Soft(), pack.CashAmount);
    EXPECT_EQ(Hard(), pack.HardAmount);
    EXPECT_EQ(Prefs().GetInt(Keys::doubleMoney), 1);
    EXPECT_EQ(Prefs().GetInt(Keys::shownPackId), pack.ID + 1);
    EXPECT_EQ(Prefs().GetInt(Keys::lastPackId), pack.ID) << "the bought pack's offer is over";
    ASSERT_TRUE(StarterPack::_Pack);
    EXPECT_EQ(StarterPack::_Pack->ID, 1) << "the pack on offer stays on offer";
}

TEST_F(ShopManagerTest, RestoreAfterAWipeGrantsNonConsumablesOnceAndTakesNothingAway) {
    ShopManager& shop = Launch();
    shop.Buy(ShopManager::NoAds);
    Answered();
    shop.Buy(ShopManager::Hard1);
    Answered();
    shop.Buy(ShopManager::Pack1);
    Answered();
    // A copy, because the launches below replace the TSVManager that owns the list.
    const TSVManager::StarterPack pack = TSVManager::instance->_StarterPacksList[0];
    // A later launch on the same data changes nothing: the receipts were applied when bought.
    {
        // Seven lives serve as a marker: applying the pack's receipt again would change the
        // number.
        CarInfo car = Car(pack.CarOrder);
        car.totalLives = 7;
        car.Save();
    }
    Launch();
    EXPECT_EQ(Car(pack.CarOrder).totalLives, 7);

    platform::Prefs::Install(nullptr);  // the game's data wiped; the store keeps its receipts
    Launch();
    // The wipe also removed the record of applied receipts, so the restore grants the flag and the
    // car afresh.
    EXPECT_EQ(Prefs().GetInt(Keys::noAds), 1);
    EXPECT_EQ(Hard(), 0) << "consumables are never restored";
    // The restored pack returns its car but not its cash.
    EXPECT_EQ(Soft(), 0);
    EXPECT_TRUE(Car(pack.CarOrder).available);
    EXPECT_EQ(Car(pack.CarOrder).totalLives, pack.ExtraLife + 1);

    // Clearing the flag by hand exposes a repeated restore, which would set it back to 1.
    Prefs().SetInt(Keys::noAds, 0);
    Launch();
    EXPECT_EQ(Prefs().GetInt(Keys::noAds), 0) << "each receipt is applied once";
}

}  // namespace
