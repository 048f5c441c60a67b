/*
 * Switches the icons by comparing each list position with the currency's enum value; empty slots
 * are skipped, and a value beyond the list hides them all.
 */
#include "game/menus/shop/MoneyPopup.h"

#include "engine/core/Object.h"

void MoneyPopup::SetCurrency(ShopManager::CurrencyType type) {
    for (std::size_t i = 0; i < _Currencies.size(); ++i)
        if (engine::Object* icon = _Currencies[i].Get()) icon->SetActive(static_cast<int>(i) == type);
}

void MoneyPopup::DisableCurrency() {
    for (auto& icon : _Currencies)
        if (icon) icon->SetActive(false);
}
