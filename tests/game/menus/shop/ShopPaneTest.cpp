/*
 * Checks the shop's screens against the stored preferences and currency balances. Each test calls
 * Launch, creates one screen with bare text meshes and objects wired into its fields, changes a
 * preference or credits a currency, and then reads what the screen shows. ShopController picks up
 * its flags as frames pass, whereas CurrencyPanel and BuyMoneyPopupController are driven by direct
 * calls.
 */
#include <gtest/gtest.h>

#include "game/data/ConfigurationManager.h"
#include "game/frame/Global.h"
#include "game/menus/ShopRig.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/menus/shop/BuyMoneyPopupController.h"
#include "game/menus/shop/CurrencyPanel.h"
#include "game/menus/shop/ShopController.h"

namespace {

using Keys = Global::PrefKeyNames;

class ShopPaneTest : public shoptest::ShopRig {
protected:
    static engine::TextMesh& Text(const std::string& name) {
        return engine::CreateObject(name).AddComponent<engine::TextMesh>();
    }
    // Covers start inactive, so one that is active later was switched on by the shop.
    static engine::Object& Cover(const std::string& name) {
        engine::Object& cover = engine::CreateObject(name);
        cover.SetActive(false);
        return cover;
    }
};

TEST_F(ShopPaneTest, PermanentPurchasesShowSold) {
    Launch();
    ShopController& shop = engine::CreateObject("Shop").AddComponent<ShopController>();
    shop.blendNoAds = &Cover("blendNoAds");
    shop.blendDoubleMoney = &Cover("blendDoubleMoney");
    shop.blendNoAdsDoubleMoney = &Cover("blendNoAdsDoubleMoney");
    shop.txtNoAds = &Text("txtNoAds");
    shop.txtDouble = &Text("txtDouble");
    shop.txtNoAdsDouble = &Text("txtNoAdsDouble");
    struct Case {
        const char* flag;
        bool noAds, doubleMoney, both;
    };
    // Owning noAds alone also marks the bundle as sold, but leaves double money on sale. Owning
    // the bundle marks all three offers.
    for (const Case& c :
         {Case{Keys::noAds, true, false, true}, Case{Keys::doubleMoneyNoAds, true, true, true}}) {
        SCOPED_TRACE(c.flag);
        // Both cases share one shop, so the preferences, covers and texts are cleared first.
        // Otherwise the covers and SOLD texts of the first case could satisfy the checks of the
        // second.
        Prefs().DeleteAll();
        for (auto* cover :
             {shop.blendNoAds.Get(), shop.blendDoubleMoney.Get(), shop.blendNoAdsDoubleMoney.Get()})
            cover->SetActive(false);
        for (auto* text : {shop.txtNoAds.Get(), shop.txtDouble.Get(), shop.txtNoAdsDouble.Get()})
            text->text = "";
        Prefs().SetInt(c.flag, 1);
        // The shop reads the flag during a frame, so the checks have to wait for one.
        Frames(1);
        EXPECT_EQ(shop.blendNoAds->ActiveSelf(), c.noAds);
        EXPECT_EQ(shop.blendDoubleMoney->ActiveSelf(), c.doubleMoney);
        EXPECT_EQ(shop.blendNoAdsDoubleMoney->ActiveSelf(), c.both);
        EXPECT_EQ(shop.txtDouble->text, c.doubleMoney ? "SOLD" : "");
        EXPECT_EQ(shop.txtNoAdsDouble->text, "SOLD");
    }
}

TEST_F(ShopPaneTest, CurrencyPanelShowsBalancesAndTheFuelGauge) {
    Launch();
    CurrencyPanel& panel = engine::CreateObject("Panel").AddComponent<CurrencyPanel>();
    panel._SoftText = &Text("soft");
    panel._HardText = &Text("hard");
    panel._Fuel = &Text("fuel");
    VirtualCurrencyManager::CreditBalance("Money", 1234567);
    VirtualCurrencyManager::CreditBalance("Premium", 50);
    // Both currencies have a balance by now, so the soft text staying empty shows that the
    // argument limits the update.
    panel.UpdateCurrency(CurrencyPanel::hard);
    EXPECT_EQ(panel._HardText->text, "50");
    EXPECT_EQ(panel._SoftText->text, "") << "only the currency asked for";
    panel.UpdateAll();
    EXPECT_EQ(panel._SoftText->text, "1,234,567");

    struct Case {
        int fuel;
        const char* text;
        engine::Color color;
    };
    // An empty tank, a part-filled one and a full one of 15, each with its own colour taken from
    // the panel itself.
    for (const Case& c :
         {Case{0, "0/15", panel.noGas}, Case{7, "7/15", panel.xGas}, Case{15, "15/15", panel.maxGas}}) {
        Prefs().SetInt(Keys::fuel, c.fuel);
        panel.UpdateFuel();
        EXPECT_EQ(panel._Fuel->text, c.text);
        EXPECT_EQ(panel._Fuel->color, c.color) << c.text;
    }
    // The stored fuel is still 15 from the last case, so the unlimited flag has to win over the
    // count.
    Prefs().SetInt(Keys::unlimitedGas, 1);
    panel.UpdateFuel();
    EXPECT_EQ(panel._Fuel->text, "∞");
}

TEST_F(ShopPaneTest, RefillDebitsFirstAndAShortBalanceTurnsIntoTheGoldOffer) {
    Launch();
    BuyMoneyPopupController& popup = engine::CreateObject("BuyMoney").AddComponent<BuyMoneyPopupController>();
    popup.reward1 = &Text("reward1");
    popup.price1 = &Text("price1");
    engine::Object& descriptionObject = engine::CreateObject("Description");
    auto& description = Zarn::Localization::TMLocalizedLabel::Attach(
        descriptionObject.AddComponent<engine::TextMesh>(), "shop_shortfall", {"0"});
    popup.description = &description;
    // Read from the game's table, so that the amounts below follow the price instead of repeating
    // it.
    const int price = TSVManager::instance->GasHardCost(0);
    // Neither empty nor full, so a wrongly granted refill would change it.
    Prefs().SetInt(Keys::fuel, 1);

    popup.RefillGas();
    EXPECT_EQ(popup.price1->text, std::to_string(price));
    // Two short of the price. The refused purchase must leave this balance alone, which the zero
    // at the end confirms: (price - 2) + 2 - price = 0.
    VirtualCurrencyManager::CreditBalance("Premium", price - 2);
    popup.Buy1st();
    EXPECT_EQ(Global::CurrentFuel(), 1) << "not paid, not filled";
    EXPECT_FALSE(popup._isRefill) << "the popup now offers gold";
    EXPECT_EQ(description.text(), "You need 2 more");
    EXPECT_EQ(popup.purchaseType, ShopManager::Hard1);
    EXPECT_EQ(popup.price1->text, "$0.99");

    VirtualCurrencyManager::CreditBalance("Premium", 2);
    // The shortfall switched the popup to selling gold, so it has to be put back into refill mode
    // before Buy1st can spend the balance on fuel.
    popup.RefillGas();
    popup.Buy1st();
    EXPECT_EQ(Global::CurrentFuel(), Global::MaxGasSize());
    EXPECT_EQ(VirtualCurrencyManager::GetCurrencyBalance("Premium"), 0);
}

}  // namespace
