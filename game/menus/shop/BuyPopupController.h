#pragma once
// The purchase confirmation of the menus: what is bought, its price in soft or hard currency, confirm and
// cancel (the hub runs the two handlers, MenuController::ShowBuyPopup).
#include <string>
#include <vector>

#include "engine/ui/TextMesh.h"
#include "game/menus/shop/MoneyPopup.h"

class BuyPopupController : public MoneyPopup {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> buyText;
    std::vector<engine::Ref<engine::TextMesh>> pricesTexts;

    void SetTexts(const std::string& caption, int price, ShopManager::CurrencyType type);
};
