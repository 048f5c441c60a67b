/*
 * Fills a button's price and reward from its purchase type and, on release, asks the shop to buy
 * that type. RefreshButton changes the type by name and rewrites both texts, so what is shown
 * matches what a release buys.
 */
#include "game/menus/shop/ShopButton.h"

#include <array>
#include <string_view>

#include "engine/core/Object.h"
#include "game/frame/Global.h"

namespace {

// Indexed by the numeric value of PurchaseType, so the order must follow the enum. A list that is
// too short still compiles and leaves empty names at its end.
constexpr std::array<std::string_view, ShopManager::PurchaseTypeCount> kMemberNames = {
    "Hard1", "Hard2", "Hard3", "Soft1", "Soft2", "Soft3", "NoAds", "DoubleMoney", "DoubleMoneyNoAds",
    "Pack1", "Pack2", "Pack3", "Pack4", "Pack5", "Pack6", "Pack7", "Pack8"};

void SetLocalX(engine::Object& object, float x) {
    glm::vec3 at = object.GetTransform().LocalPosition();
    at.x = x;
    object.GetTransform().SetLocalPosition(at);
}

}  // namespace

void ShopButton::OnEnable() {
    RefreshTexts();
}

void ShopButton::RefreshTexts() {
    if (priceText)
        priceText->text = ShopManager::instance ? ShopManager::instance->GetPrice(purchaseType) : "";
    if (purchaseText) {
        const auto reward = ShopManager::GetReward(purchaseType);
        // A product without a reward blanks the text, so the amount of an earlier type does not
        // linger.
        purchaseText->text = reward ? reward->StringAmount() : "";
    }
}

void ShopButton::RefreshButton(const std::string& name) {
    for (int i = 0; i < ShopManager::PurchaseTypeCount; ++i)
        if (kMemberNames[static_cast<std::size_t>(i)] == name)
            purchaseType = static_cast<ShopManager::PurchaseType>(i);
    RefreshTexts();
}

void ShopButton::SetTextPosition(bool flagOn) {
    // A button without an icon keeps its text where it stands.
    if (!Icon) return;
    if (purchaseText) SetLocalX(purchaseText->GetObject(), flagOn ? posTextFlagOnOff.x : posTextFlagOnOff.y);
    SetLocalX(*Icon, flagOn ? posIconFlagOnOff.x : posIconFlagOnOff.y);
}

void ShopButton::OnTouchUp() {
    // The base handler runs even when the rating window holds back the purchase.
    Button::OnTouchUp();
    if (Global::raterWindowActive) return;
    if (ShopManager* shop = ShopManager::instance.Get()) shop->Buy(purchaseType);
}
