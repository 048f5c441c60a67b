/*
 * Sells a full tank for hard currency or starts a rewarded video, then hides the popup. The gold
 * path checks the balance, debits it, fills the tank and refreshes the menu, in that order, while
 * a shortfall opens the buy-currency popup instead. Without the shop or the balance tables the
 * gold button does nothing and the popup stays open.
 */
#include "game/menus/shop/RefillFuelPopupContreoller.h"

#include "game/ads/game/AdManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"

void RefillFuelPopupContreoller::SetMoney(int /*shortfall*/, ShopManager::CurrencyType /*type*/) {}

void RefillFuelPopupContreoller::Buy1st() {
    ShopManager* shop = ShopManager::instance.Get();
    if (shop == nullptr || !TSVManager::instance) return;
    const int price = TSVManager::instance->GasHardCost(Global::FuelCapacity());
    const auto balance = static_cast<int>(shop->GetMoney(ShopManager::hard));
    if (balance >= price) {
        // Paid first: the tank fills only once the gold is taken.
        if (shop->DebitBalance(price, ShopManager::hard)) {
            Global::SetFuelToFull();
            if (MenuController* menu = MenuController::instance) menu->UpdateMoney();
        }
    } else if (MenuController* menu = MenuController::instance) {
        // With a price of 50 and a balance of 30, the offer is for the missing 20.
        menu->ShowBuyMoneyPopup(price - balance, ShopManager::hard, {});
    }
    GetObject().SetActive(false);
}

void RefillFuelPopupContreoller::Buy2nd() {
    Global::SetShowAdSliderGasOrHard(2);
    // Input is disabled only once a cached video has been requested; without one the popup just
    // closes.
    if (AdManager* ads = AdManager::Instance(); ads && ads->IsRewardedVideoCached()) {
        ads->TryShowRewardedVideo();
        Global::disableInput = true;
    }
    GetObject().SetActive(false);
}

const engine::MethodTable& RefillFuelPopupContreoller::Methods() const {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const auto table = engine::MethodTable::Of<RefillFuelPopupContreoller>(
        {{"Buy1st", &RefillFuelPopupContreoller::Buy1st}, {"Buy2nd", &RefillFuelPopupContreoller::Buy2nd}});
    return table;
}
