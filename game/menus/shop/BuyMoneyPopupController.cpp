/*
 * Runs one popup in two modes, with _isRefill deciding what its two buttons do. SetMoney fills
 * both places with store products for a currency and RefillGas fills them with fuel offers; each
 * also sets the flag, texts and icons to match. A refill that the player cannot pay for turns into
 * a money offer for the missing amount. Closing goes through the main menu's controller where
 * there is one, and elsewhere hides the popup itself.
 */
#include "game/menus/shop/BuyMoneyPopupController.h"

#include "engine/core/Engine.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/ads/game/AdManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"

namespace {

using Zarn::Localization::LocalizationManager;

// True only with a controller present, so callers use MenuController::instance without a check of
// their own.
bool InMainMenu() {
    return engine::Engine::Current().Scenes().ActiveScene().buildIndex == 1 &&
           MenuController::instance != nullptr;
}

void Toggle(engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (text) text->text = value;
}

int GasHardCost() {
    return TSVManager::instance ? TSVManager::instance->GasHardCost(Global::FuelCapacity()) : 0;
}

}  // namespace

void BuyMoneyPopupController::SetMoney(int shortfall, ShopManager::CurrencyType type) {
    _isRefill = false;
    // These switches undo the ones in RefillGas, since one popup object serves both modes in turn.
    Toggle(goRefillCurrency, false);
    Toggle(goRefillGasIcon, false);
    Toggle(descriptionMoney1, true);
    Toggle(descriptionMoney2, true);
    Toggle(descriptionMoney3, false);
    // The label keeps its own text id and gets only a new number.
    if (description) description->Refresh(description->localizationId, {std::to_string(shortfall)});

    const TSVManager* tables = TSVManager::instance.Get();
    ShopManager* shop = ShopManager::instance.Get();
    auto offer = [&](int order, ShopManager::PurchaseType& purchase, engine::Ref<engine::TextMesh>& reward,
                     engine::Ref<engine::TextMesh>& price, engine::Ref<FlagToggle>& flag) {
        if (tables == nullptr) return;
        const int found = tables->PopupPurchaseType(order, type);
        // A number outside the purchase types leaves the product and its texts as they were, so
        // the cast below cannot make an invalid type.
        if (found < 0 || found >= ShopManager::PurchaseTypeCount) return;
        purchase = static_cast<ShopManager::PurchaseType>(found);
        const auto amount = ShopManager::GetReward(purchase);
        SetText(reward, amount ? amount->StringAmount() : "");
        SetText(price, shop != nullptr ? shop->GetPrice(purchase) : "");
        if (flag) flag->SetFlag(tables->PopupLabelID(order, type));
    };
    offer(1, purchaseType, reward1, price1, _Flag1);
    offer(2, purchaseType2, reward2, price2, _Flag2);
    const auto& sprites = type == ShopManager::hard ? spritesHard : spritesSoft;
    for (std::size_t i = 0; i < currencySpriteRenderers.size(); ++i)
        if (currencySpriteRenderers[i]) currencySpriteRenderers[i]->sprite = sprites[i];
    SetCurrency(type);
}

void BuyMoneyPopupController::RefillGas() {
    _isRefill = true;
    DisableCurrency();
    Toggle(goRefillCurrency, true);
    Toggle(goRefillGasIcon, true);
    Toggle(descriptionMoney1, false);
    Toggle(descriptionMoney2, false);
    Toggle(descriptionMoney3, true);
    const int video = TSVManager::instance ? TSVManager::instance->GasVideo(Global::FuelCapacity()) : 0;
    SetText(reward1, LocalizationManager::GetText("shop_refillGas"));
    SetText(price1, std::to_string(GasHardCost()));
    SetText(reward2, LocalizationManager::GetText("shop_getGas", {std::to_string(video)}));
    SetText(price2, LocalizationManager::GetText("shop_watch"));
    if (_Flag1) _Flag1->SetFlag(FlagToggle::NONE);
    if (_Flag2) _Flag2->SetFlag(FlagToggle::NONE);
    for (std::size_t i = 0; i < currencySpriteRenderers.size(); ++i)
        if (currencySpriteRenderers[i]) currencySpriteRenderers[i]->sprite = spriteRefill[i];
}

void BuyMoneyPopupController::Buy1st() {
    ShopManager* shop = ShopManager::instance.Get();
    if (shop == nullptr) return;
    if (!_isRefill) {
        shop->Buy(purchaseType);
        Close();
        return;
    }
    // The price is worked out again at the press, by the same function that filled the label in
    // RefillGas.
    const int price = GasHardCost();
    const auto balance = static_cast<int>(shop->GetMoney(ShopManager::hard));
    if (balance >= price) {
        // Paid first: the tank fills only once the gold is taken.
        if (shop->DebitBalance(price, ShopManager::hard)) {
            Global::SetFuelToFull();
            if (InMainMenu()) MenuController::instance->UpdateMoney();
        }
        // The popup closes whether or not the debit went through; a refused one leaves the fuel
        // unchanged.
        Close();
        return;
    }
    // At a price of 50 and a balance of 30 the player is offered gold for the missing 20. Outside
    // the main menu this same popup stays open, and SetMoney clears _isRefill, so the next press
    // buys a product.
    if (InMainMenu())
        MenuController::instance->ShowBuyMoneyPopup(price - balance, ShopManager::hard, {});
    else
        SetMoney(price - balance, ShopManager::hard);
}

void BuyMoneyPopupController::Buy2nd() {
    if (!_isRefill) {
        if (ShopManager* shop = ShopManager::instance.Get()) shop->Buy(purchaseType2);
        Close();
        return;
    }
    // Set before the video is asked for, and it stays at 2 when no video is cached.
    Global::SetShowAdSliderGasOrHard(2);
    // Input is switched off only when a video is requested; without a cached one the popup just
    // closes.
    if (AdManager* ads = AdManager::Instance(); ads && ads->IsRewardedVideoCached()) {
        ads->TryShowRewardedVideo();
        Global::disableInput = true;
    }
    Close();
}

void BuyMoneyPopupController::Close() {
    if (InMainMenu())
        MenuController::instance->BuyMoneyPopupBack();
    else
        GetObject().SetActive(false);
}

// Only the two button actions are listed for calls by name; the methods that set the mode are not.
const engine::MethodTable& BuyMoneyPopupController::Methods() const {
    static const auto table = engine::MethodTable::Of<BuyMoneyPopupController>(
        {{"Buy1st", &BuyMoneyPopupController::Buy1st}, {"Buy2nd", &BuyMoneyPopupController::Buy2nd}});
    return table;
}
