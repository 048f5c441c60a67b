/*
 * Fills the popup from the pack on offer each time it is enabled, and takes over the menu's back
 * action while it is shown. Show keeps the earlier back action and Hide puts it back, so the two
 * belong in pairs. Buy passes the purchase on to the banner and then closes the popup, whatever
 * came of it.
 */
#include "game/menus/PackPopupController.h"

#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/CarsData.h"
#include "game/menus/StarterPack.h"

namespace {

// An unset reference is skipped, so a scene may leave out an icon.
void Toggle(engine::Ref<engine::Object>& icon, bool shown) {
    if (icon) icon->SetActive(shown);
}

void SetText(engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void PackPopupController::OnEnable() {
    const auto& pack = StarterPack::_Pack;
    if (!pack) return;
    SetText(_Price,
            Zarn::Localization::LocalizationManager::GetText("pack_buy", {StarterPack::PriceOf(*pack)}));
    const CarsData* catalogue = CarsData::instance.Get();
    // An order outside the catalogue, or an empty slot in it, leaves the icon's sprite alone: with
    // 10 cars only 0 to 9 can match.
    if (_CarIcon && catalogue != nullptr && pack->CarOrder >= 0 &&
        pack->CarOrder < static_cast<int>(catalogue->cars.size()) && catalogue->cars[pack->CarOrder])
        _CarIcon->sprite = catalogue->cars[pack->CarOrder]->carSprite;
    SetText(_LifeAmount, std::to_string(pack->ExtraLife));
    Toggle(_ExtraLife, pack->ExtraLife > 0);
    SetText(_CashAmount, std::to_string(pack->CashAmount));
    SetText(_CashAmountHard, std::to_string(pack->HardAmount));
    Toggle(_NoAds, pack->NoAds != 0);
    Toggle(_DoubleCash, pack->DoubleCash != 0);
    Toggle(_Speeding, pack->SpeedingBonus > 0.0f);
    Toggle(_NearMiss, pack->NearMissBonus > 0.0f);
}

void PackPopupController::Show() {
    GetObject().SetActive(true);
    if (MenuController* menu = MenuController::instance) {
        // Saved before it is replaced, since Hide has no other source for the action to put back.
        previousBackAction = menu->backAction;
        menu->backAction = MenuController::EmptyDelegate(this, "Hide");
    }
}

void PackPopupController::Hide() {
    GetObject().SetActive(false);
    if (MenuController* menu = MenuController::instance) menu->backAction = previousBackAction;
}

void PackPopupController::Buy() {
    if (StarterPack* banner = _StarterPack.Get()) banner->TryBuying();
    Hide();
}

// Takes the bonuses from the caller instead of the pack; the car, cash and price keep what they
// showed.
void PackPopupController::SetBonuses(int livesAmount, bool noAds, bool doubleCash, bool wrongWay,
                                     bool nearMiss, bool speeding) {
    SetText(_LifeAmount, std::to_string(livesAmount));
    Toggle(_ExtraLife, livesAmount > 0);
    Toggle(_NoAds, noAds);
    Toggle(_DoubleCash, doubleCash);
    Toggle(_WrongWay, wrongWay);
    Toggle(_NearMiss, nearMiss);
    Toggle(_Speeding, speeding);
}

const engine::MethodTable& PackPopupController::Methods() const {
    // Show hands out Hide by its name as text, so a rename has to change both places.
    static const auto table =
        engine::MethodTable::Of<PackPopupController>({{"Show", &PackPopupController::Show},
                                                      {"Hide", &PackPopupController::Hide},
                                                      {"Buy", &PackPopupController::Buy}});
    return table;
}
