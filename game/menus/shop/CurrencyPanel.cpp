/*
 * Writes the balances and the fuel state into the bar's texts and gauge when a caller asks;
 * nothing here polls for changes. Showing the bar also hides the fuel group when the configuration
 * turns fuel off, and enabling it in the main menu fits it to narrow screens. Scene links may stay
 * empty, as each is tested before use.
 */
#include "game/menus/shop/CurrencyPanel.h"

#include "engine/core/Engine.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/ConfigurationManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/ShopManager.h"
#include "game/menus/shop/ThousandsText.h"

namespace {

void SetScale(engine::Object& object, const glm::vec3& scale) {
    object.GetTransform().SetLocalScale(scale);
}

void MoveTo(engine::Ref<engine::Object>& object, const engine::Ref<engine::Object>& target) {
    if (object && target) object->GetTransform().SetPosition(target->GetTransform().Position());
}

}  // namespace

void CurrencyPanel::OnEnable() {
    if (engine::Engine::Current().Scenes().ActiveScene().name != "MainMenu") return;
    // Narrow screens (4:3, 3:2) get a narrower bar whose texts are widened back; the bar is laid out for
    // wider screens.
    if (Global::GetScreenRatio() >= 1.5f) return;
    // These scales are set, not multiplied, so enabling the bar again does not shrink it twice.
    // 0.84 * 1.14 is about 0.96, so a text inside the bar keeps nearly its full width.
    SetScale(GetObject(), {0.84f, 0.96f, 1.0f});
    for (auto* text : {_SoftText.Get(), _HardText.Get(), _Fuel.Get()})
        if (text) SetScale(text->GetObject(), {1.14f, 0.96f, 1.0f});
    if (_adSliderTop) SetScale(*_adSliderTop, {1.14f, 0.96f, 1.0f});
}

void CurrencyPanel::Show() {
    GetObject().SetActive(true);
    const bool fuel = ConfigurationManager::Instancce().configuration.fuelAvailable;
    if (fuelGroup) fuelGroup->SetActive(fuel);
    // The buttons take the world positions of their marks, so a mark may have another parent and
    // repeated calls end at the same place.
    if (!fuel) {
        MoveTo(shopButton, noFuelShopButton);
        MoveTo(hardButton, noFuelHardButton);
    }
}

void CurrencyPanel::Hide() {
    GetObject().SetActive(false);
}

void CurrencyPanel::UpdateCurrency(CurrencyToUpdate which) {
    ShopManager* shop = ShopManager::instance.Get();
    if (shop == nullptr) return;
    // Each test excludes only the opposite currency, which lets both pass the two of them.
    if (which != hard && _SoftText)
        _SoftText->text = ThousandsText(static_cast<long long>(shop->GetMoney(ShopManager::soft)));
    if (which != soft && _HardText)
        _HardText->text = ThousandsText(static_cast<long long>(shop->GetMoney(ShopManager::hard)));
}

void CurrencyPanel::UpdateAll() {
    UpdateCurrency(hard);
    UpdateCurrency(soft);
    UpdateFuel();
}

void CurrencyPanel::UpdateFuel() {
    // Unlimited fuel needs no tank size, so it is handled before the table check.
    if (Global::isUnlimited()) {
        if (_Fuel) _Fuel->text = Zarn::Localization::LocalizationManager::GetText("button_infinity");
        if (gasBar) gasBar->SetValue(1.0f);
        return;
    }
    // The tank size comes from the balance tables; without them there is nothing to show yet.
    if (!TSVManager::instance) return;
    const int current = Global::CurrentFuel();
    const int tank = Global::MaxGasSize();
    // With 3 of 5 the text reads "3/5" in xGas and the gauge gets 0.6; a full or overfull tank
    // takes maxGas, zero takes noGas.
    if (_Fuel) {
        _Fuel->text = std::to_string(current) + "/" + std::to_string(tank);
        _Fuel->color = current >= tank ? maxGas : current > 0 ? xGas : noGas;
    }
    // A tank size of zero shows an empty gauge instead of dividing by zero.
    if (gasBar) gasBar->SetValue(tank > 0 ? static_cast<float>(current) / static_cast<float>(tank) : 0.0f);
}
