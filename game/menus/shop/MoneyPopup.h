#pragma once
// Base of the three money popups (purchase confirmation, buy-currency offer, fuel refill): one icon object
// per currency, of which at most one shows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/ShopManager.h"

class MoneyPopup : public engine::Component {
public:
    // Set in the scene, indexed by ShopManager::CurrencyType.
    std::vector<engine::Ref<engine::Object>> _Currencies;

    // Shows only the icon of that currency.
    void SetCurrency(ShopManager::CurrencyType type);
    void DisableCurrency();
};
