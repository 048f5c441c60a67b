#pragma once
// The buy-currency offer of the menus, two store products side by side for the player's shortfall, which
// doubles as the fuel refill offer (gold for a full tank, or a video for some fuel).
#include <array>
#include <string>

#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/menus/shop/MoneyPopup.h"
#include "game/menus/widgets/FlagToggle.h"

class BuyMoneyPopupController : public MoneyPopup {
public:
    // Set in the scene.
    ShopManager::PurchaseType purchaseType = ShopManager::Hard1;
    ShopManager::PurchaseType purchaseType2 = ShopManager::Hard2;
    engine::Ref<engine::TextMesh> price1, price2, reward1, reward2;
    engine::Ref<engine::Object> descriptionMoney1, descriptionMoney2, descriptionMoney3;
    // Shows the shortfall as its parameter 0.
    engine::Ref<Zarn::Localization::TMLocalizedLabel> description;
    engine::Ref<FlagToggle> _Flag1, _Flag2;
    std::array<engine::Ref<engine::SpriteRenderer>, 2> currencySpriteRenderers;
    std::array<std::string, 2> spritesSoft, spritesHard, spriteRefill;
    engine::Ref<engine::Object> goRefillCurrency, goRefillGasIcon;
    bool _isRefill = false;

    // Money mode: the two offers of the popup table for that currency.
    void SetMoney(int shortfall, ShopManager::CurrencyType type);
    // Refill mode: a full tank for gold, or fuel for a video.
    void RefillGas();
    void Buy1st();
    void Buy2nd();

    const engine::MethodTable& Methods() const override;

private:
    void Close();
};
