// The garage's paint and decal tabs: previews, purchases with soft currency and the free decal tints, all
// applied to the showroom model at once and kept in the car's saved state, which the race paints from.
#include <algorithm>
#include <string>

#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"
#include "game/menus/garage/ColorButton.h"
#include "game/menus/garage/GarageCar.h"
#include "game/menus/garage/GarageController.h"

namespace {

using Zarn::Localization::LocalizationManager;

// Looked up afresh on each call, so a change of selectedCarIndex is followed at once. The index is
// passed on unchecked, so it has to be valid, and CarsData::instance set, before the methods here
// run.
const CarsData::CarData& ShownCar() {
    return *CarsData::instance->cars[static_cast<std::size_t>(GarageController::selectedCarIndex)];
}

// An index below zero or past the end reads as not owned, so a saved list may be shorter than the
// car's list of choices.
bool Flag(const std::vector<bool>& flags, int index) {
    return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(index)];
}

// Grows the list just far enough and fills the gap with false: setting 4 in a list of two gives
// five entries, with 2 and 3 still not owned. A negative index is ignored.
void SetFlag(std::vector<bool>& flags, int index) {
    if (index < 0) return;
    if (index >= static_cast<int>(flags.size())) flags.resize(static_cast<std::size_t>(index) + 1, false);
    flags[static_cast<std::size_t>(index)] = true;
}

int SoftBalance() {
    return ShopManager::instance ? static_cast<int>(ShopManager::instance->GetMoney(ShopManager::soft)) : 0;
}

}  // namespace

bool GarageController::ColorOwned(int index) const {
    return Flag(CurrentCarInfo().colors, index);
}
bool GarageController::DecalOwned(int index) const {
    return Flag(CurrentCarInfo().decals, index);
}
int GarageController::ColorPrice(int index) const {
    return TSVManager::instance->GetColorPrice(selectedCarIndex, index);
}
int GarageController::DecalCount() const {
    return static_cast<int>(ShownCar().decals.size());
}

int GarageController::DecalPrice(int index) const {
    const auto& decals = ShownCar().decals;
    return index >= 0 && index < static_cast<int>(decals.size())
               ? decals[static_cast<std::size_t>(index)].Price
               : 0;
}

// The selected indices follow the previews, while the current ones are what SelectLastColor and
// SelectLastDecal go back to when a purchase is cancelled. The tint has no such second index
// because it is never bought.
void GarageController::TakeSavedLooks() {
    const CarInfo& info = CurrentCarInfo();
    currentColor = selectedColorIndex = info.color;
    currentDecal = selectedDecalIndex = info.decal;
    selectedDecalColorIndex = info.decalColor;
}

void GarageController::UpdateColorButtons() {
    const auto& car = ShownCar();
    // A button is shown only if a paint stands behind it: twelve buttons and nine paints leave the
    // last three hidden.
    const std::size_t count = std::min(colorButtons.size(), car.paintColors.size());
    for (std::size_t i = 0; i < colorButtons.size(); ++i) {
        ColorButton* button = colorButtons[i].Get();
        if (!button) continue;
        button->GetObject().SetActive(i < count);
        if (i >= count) continue;
        button->price = ColorPrice(button->id);
        if (button->color) {
            // The swatch is two thirds paint and one third specular in each channel, so 0.9 and
            // 0.3 give 0.7. Where the specular entry is missing the paint stands in for it, and
            // the mix is then the paint itself.
            const glm::vec4 specular =
                i < car.specularColors.size() ? car.specularColors[i] : car.paintColors[i];
            button->color->color = (2.0f * car.paintColors[i] + specular) / 3.0f;
        }
        // Needs the price set above: a price of 0 makes the button available without an ownership
        // flag.
        button->SetAvailable(ColorOwned(button->id) || button->price == 0);
    }
}

// The common path for previews, choices and reverts, so the border, price text, model and buy and
// play buttons stay in step. With save false the saved colour is left alone and a paint can be
// tried on before it is bought. With save true the index is written without an ownership check,
// which is left to the caller. A special car and an index outside the paints change nothing.
void GarageController::SelectColor(int index, bool save) {
    if (selectedCar && selectedCar->special) return;
    const auto& car = ShownCar();
    if (index < 0 || index >= static_cast<int>(car.paintColors.size())) return;
    selectedColorIndex = index;
    ColorButton* button = nullptr;
    for (const auto& candidate : colorButtons)
        if (candidate && candidate->id == index) button = candidate.Get();
    if (colorBorder && button)
        colorBorder->GetTransform().SetPosition(button->GetTransform().Position() +
                                                glm::vec3(0.0f, -36.0f, -4.0f));
    if (save) {
        CurrentCarInfo().color = index;
        CurrentCarInfo().Save();
    }
    if (colorButtonPriceText)
        colorButtonPriceText->text = LocalizationManager::GetText(
            "garage_buyPrice",
            {LocalizationManager::GetText("button_buy"), std::to_string(ColorPrice(index))});
    if (selectedCar) {
        const std::size_t i = static_cast<std::size_t>(index);
        selectedCar->Paint(car.paintColors[i],
                           i < car.specularColors.size() ? car.specularColors[i] : car.paintColors[i]);
    }
    ShowBuyPlayButton();
}

void GarageController::SelectColor(ColorButton& button) {
    SelectColor(button.id, true);
}

// The first tap on a paint only previews it; a second tap on the same paint opens the purchase.
// The button is remembered in colorToBuy because the BuyColor that completes the purchase takes no
// argument.
void GarageController::BuyColor(ColorButton& button) {
    if (button.id != selectedColorIndex) {
        SelectColor(button.id, false);
        return;
    }
    colorToBuy = &button;
    MenuController* menu = MenuController::instance;
    if (!menu) return;
    const int price = ColorPrice(button.id);
    const MenuController::EmptyDelegate cancel(this, "SelectLastColor");
    // With too little money the popup asks only for the difference: a price of 500 and a balance
    // of 300 ask for 200. Either popup gets the cancel delegate that takes the preview back.
    if (SoftBalance() >= price)
        menu->ShowBuyPopup(LocalizationManager::GetText("buy_color_popup"), price,
                           MenuController::EmptyDelegate(this, "BuyColor"), cancel, ShopManager::soft);
    else
        menu->ShowBuyMoneyPopup(price - SoftBalance(), ShopManager::soft, cancel);
}

// Ownership is tested again here, so a repeated call for the same paint cannot debit twice.
void GarageController::BuyColor() {
    if (!colorToBuy || ColorOwned(colorToBuy->id)) return;
    // The debit comes before any change to the car: if it is refused, the paint stays unowned and
    // nothing is saved.
    if (!ShopManager::instance ||
        !ShopManager::instance->DebitBalance(ColorPrice(colorToBuy->id), ShopManager::soft))
        return;
    SetFlag(CurrentCarInfo().colors, colorToBuy->id);
    // From now on a cancelled purchase of another paint returns to this one.
    currentColor = colorToBuy->id;
    CurrentCarInfo().Save();
    SelectColor(colorToBuy->id, true);
    if (MenuController::instance) MenuController::instance->UpdateMoney();
    colorToBuy->SetAvailable(true);
}

// Paint 0 is the fallback when the committed paint has no ownership flag.
void GarageController::SelectLastColor() {
    SelectColor(ColorOwned(currentColor) ? currentColor : 0, true);
}

// Changes only the model and the icon and saves nothing, which lets SelectDecal use it for decals
// that are not owned. An index outside the list leaves both as they were.
void GarageController::ApplyDecal() {
    const auto& decals = ShownCar().decals;
    if (selectedDecalIndex < 0 || selectedDecalIndex >= static_cast<int>(decals.size())) return;
    const Decal& decal = decals[static_cast<std::size_t>(selectedDecalIndex)];
    if (selectedCar) selectedCar->Decal(decal.DecalTexture);
    if (SR_Decal) SR_Decal->sprite = decal.DecalIcon;
}

// A decal the car does not own is only previewed: the saved car keeps its committed decal.
void GarageController::SelectDecal() {
    ApplyDecal();
    if (DecalOwned(selectedDecalIndex) || DecalPrice(selectedDecalIndex) == 0) {
        CurrentCarInfo().decal = selectedDecalIndex;
        CurrentCarInfo().Save();
    }
    if (colorButtonPriceText) {
        // Only what is not owned counts: an owned decal and an unowned paint at 500 show 500, the
        // same sum that TryBuyingDecalAndColor asks for.
        int price = 0;
        if (!DecalOwned(selectedDecalIndex)) price += DecalPrice(selectedDecalIndex);
        if (!ColorOwned(selectedColorIndex)) price += ColorPrice(selectedColorIndex);
        colorButtonPriceText->text = LocalizationManager::GetText(
            "garage_buyPrice", {LocalizationManager::GetText("button_buy"), std::to_string(price)});
    }
    ShowBuyPlayButton();
}

// Going back through SelectDecal also restores the model, the price text and the buttons. Decal 0
// is the fallback when the committed one has no ownership flag.
void GarageController::SelectLastDecal() {
    selectedDecalIndex = DecalOwned(currentDecal) ? currentDecal : 0;
    SelectDecal();
}

void GarageController::NextDecal() {
    if (DecalCount() == 0) return;
    selectedDecalIndex = (selectedDecalIndex + 1) % DecalCount();
    SelectDecal();
}

void GarageController::PreviousDecal() {
    if (DecalCount() == 0) return;
    // The count is added first because -1 % 5 is -1 in C++: with five decals, index 0 gives (0 + 5
    // - 1) % 5 = 4.
    selectedDecalIndex = (selectedDecalIndex + DecalCount() - 1) % DecalCount();
    SelectDecal();
}

// There is no purchase step, so a tint is saved as soon as it is chosen. An index outside the
// tints is neither shown nor saved.
void GarageController::SelectDecalColor() {
    const auto& tints = CarsData::instance->decalsColors;
    if (selectedDecalColorIndex < 0 || selectedDecalColorIndex >= static_cast<int>(tints.size())) return;
    const engine::Color tint = tints[static_cast<std::size_t>(selectedDecalColorIndex)];
    if (selectedCar) selectedCar->DecalTint(tint);
    if (SR_DecalColor) SR_DecalColor->color = tint;
    CurrentCarInfo().decalColor = selectedDecalColorIndex;
    CurrentCarInfo().Save();
}

void GarageController::NextDecalColor() {
    const int count = static_cast<int>(CarsData::instance->decalsColors.size());
    // Without this an empty tint list would mean a remainder by zero, which is undefined.
    if (count == 0) return;
    selectedDecalColorIndex = (selectedDecalColorIndex + 1) % count;
    SelectDecalColor();
}

void GarageController::PreviousDecalColor() {
    const int count = static_cast<int>(CarsData::instance->decalsColors.size());
    if (count == 0) return;
    selectedDecalColorIndex = (selectedDecalColorIndex + count - 1) % count;
    SelectDecalColor();
}

// A look is settled when it is owned or free. One unsettled look is enough to show the buy button,
// while play needs both settled and the car itself owned. With an owned decal and an unowned paint
// at 500, the decal lock is hidden, buy is shown and play is hidden. With settled looks on a car
// that is not owned, both buttons are hidden.
void GarageController::ShowBuyPlayButton() {
    const bool decalOk = DecalOwned(selectedDecalIndex) || DecalPrice(selectedDecalIndex) == 0;
    const bool paintOk = ColorOwned(selectedColorIndex) || ColorPrice(selectedColorIndex) == 0;
    auto show = [](const engine::Ref<engine::Object>& object, bool shown) {
        if (object) object->SetActive(shown);
    };
    if (!decalOk && decalPrice) decalPrice->text = std::to_string(DecalPrice(selectedDecalIndex));
    show(decalLock, !decalOk);
    show(buttonBuy, !decalOk || !paintOk);
    show(buttonPlay, decalOk && paintOk && Owned());
}

void GarageController::TryBuyingDecal() {
    MenuController* menu = MenuController::instance;
    if (!menu || DecalOwned(selectedDecalIndex)) return;
    const int price = DecalPrice(selectedDecalIndex);
    const MenuController::EmptyDelegate cancel(this, "SelectLastDecal");
    if (SoftBalance() >= price)
        menu->ShowBuyPopup(LocalizationManager::GetText("buy_decal_popup"), price,
                           MenuController::EmptyDelegate(this, "BuyDecal"), cancel, ShopManager::soft);
    else
        menu->ShowBuyMoneyPopup(price - SoftBalance(), ShopManager::soft, {});
}

void GarageController::TryBuyingDecalAndColor() {
    MenuController* menu = MenuController::instance;
    if (!menu) return;
    // Free looks do not count as missing, so they affect neither the sum, the caption nor the
    // cancel action. A decal at 200 and a paint at 500, both missing, ask for 700.
    const bool colorMissing = !ColorOwned(selectedColorIndex) && ColorPrice(selectedColorIndex) > 0;
    const bool decalMissing = !DecalOwned(selectedDecalIndex) && DecalPrice(selectedDecalIndex) > 0;
    const int price = (decalMissing ? DecalPrice(selectedDecalIndex) : 0) +
                      (colorMissing ? ColorPrice(selectedColorIndex) : 0);
    // Collects a revert for each missing look only, so cancelling a decal purchase leaves an owned
    // paint on the car.
    MenuController::EmptyDelegate cancel;
    if (colorMissing) cancel += MenuController::EmptyDelegate(this, "SelectLastColor");
    if (decalMissing) cancel += MenuController::EmptyDelegate(this, "SelectLastDecal");
    const char* caption = colorMissing && decalMissing ? "buy_decal_and_color_popup"
                          : colorMissing               ? "buy_color_popup"
                                                       : "buy_decal_popup";
    if (SoftBalance() >= price)
        menu->ShowBuyPopup(LocalizationManager::GetText(caption), price,
                           MenuController::EmptyDelegate(this, "BuyDecalAndColor"), cancel,
                           ShopManager::soft);
    else
        menu->ShowBuyMoneyPopup(price - SoftBalance(), ShopManager::soft, cancel);
}

void GarageController::BuyDecal() {
    // Worked out again from the current selection instead of being handed over by the popup; a
    // decal already owned costs 0.
    const int price = DecalOwned(selectedDecalIndex) ? 0 : DecalPrice(selectedDecalIndex);
    if (!ShopManager::instance || !ShopManager::instance->DebitBalance(price, ShopManager::soft)) return;
    if (MenuController::instance) MenuController::instance->UpdateMoney();
    SetFlag(CurrentCarInfo().decals, selectedDecalIndex);
    CurrentCarInfo().decal = selectedDecalIndex;
    CurrentCarInfo().Save();
    currentDecal = selectedDecalIndex;
    ShowBuyPlayButton();
}

// One purchase for what is missing: the sum is checked and debited at once, so it buys both or neither.
void GarageController::BuyDecalAndColor() {
    // Here missing means simply not owned. A free look adds its price of 0 and gets its ownership
    // flag along with the paid one.
    const bool decalMissing = !DecalOwned(selectedDecalIndex);
    const bool colorMissing = !ColorOwned(selectedColorIndex);
    const int price = (decalMissing ? DecalPrice(selectedDecalIndex) : 0) +
                      (colorMissing ? ColorPrice(selectedColorIndex) : 0);
    if (!ShopManager::instance || !ShopManager::instance->DebitBalance(price, ShopManager::soft)) return;
    CarInfo& info = CurrentCarInfo();
    SetFlag(info.decals, selectedDecalIndex);
    SetFlag(info.colors, selectedColorIndex);
    info.decal = currentDecal = selectedDecalIndex;
    info.color = currentColor = selectedColorIndex;
    info.Save();
    if (MenuController::instance) MenuController::instance->UpdateMoney();
    // Has to follow the new flags, since it refreshes the buy and play buttons from them. It does
    // not touch the locks on the paint buttons, so UpdateColorButtons comes after it.
    SelectColor(selectedColorIndex, true);
    UpdateColorButtons();
}
