/*
 * Writes one caption and the same comma-grouped price into every linked text, then shows the
 * matching currency icon.
 */
#include "game/menus/shop/BuyPopupController.h"

#include "game/menus/shop/ThousandsText.h"

void BuyPopupController::SetTexts(const std::string& caption, int price, ShopManager::CurrencyType type) {
    if (buyText) buyText->text = caption;
    for (auto& text : pricesTexts)
        if (text) text->text = ThousandsText(price);
    SetCurrency(type);
}
