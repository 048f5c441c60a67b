#pragma once
// A stand-alone fuel refill popup: a full tank for gold, or fuel for a video. Nothing in the menus opens it
// (the buy-currency popup's refill mode serves); only its two buttons act.
#include <array>
#include <string>

#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/shop/MoneyPopup.h"
#include "game/menus/widgets/FlagToggle.h"

class RefillFuelPopupContreoller : public MoneyPopup {
public:
    // Set in the scene.
    ShopManager::PurchaseType purchaseType = ShopManager::Hard1;
    ShopManager::PurchaseType purchaseType2 = ShopManager::Hard2;
    engine::Ref<engine::TextMesh> price1, price2, money, reward1, reward2;
    engine::Ref<FlagToggle> _Flag1, _Flag2;
    std::array<engine::Ref<engine::SpriteRenderer>, 2> currencySpriteRenderers;
    std::array<std::string, 2> spritesSoft, spritesHard;

    void SetMoney(int shortfall, ShopManager::CurrencyType type);
    void Buy1st();
    void Buy2nd();

    const engine::MethodTable& Methods() const override;
};
