/*
 * Drives the garage pane around one shared index, selectedCarIndex, which the prices, panels, bars
 * and upgrade rules read. Opening waits for the tables and then calls SelectCar, which swaps the
 * model, moves the index and refreshes the pane in a fixed order. A purchase takes two steps: a
 * Try method offers a popup, and the popup's confirmation calls the matching Buy or Upgrade method
 * by name. That second method checks the rules again, debits the balance, changes the CarInfo in
 * place, saves it and refreshes what depends on it.
 */
#include "game/menus/garage/GarageController.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/CreationHelper.h"
#include "game/frame/Global.h"
#include "game/frame/PrefKeyNames.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"
#include "game/menus/garage/Extras.h"
#include "game/menus/garage/GarageCar.h"
#include "game/menus/garage/UpgradeButton.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using Zarn::Localization::LocalizationManager;

platform::Prefs& Prefs() {
    return platform::Prefs::Current();
}
// Dereferences the instance unchecked, so the tables must exist by then; Opening waits for them
// before its SelectCar.
const TSVManager& Tables() {
    return *TSVManager::instance;
}
int CarCount() {
    return static_cast<int>(CarsData::carsInfo.size());
}

void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void RefreshCurrencies() {
    if (MenuController::instance) MenuController::instance->UpdateMoney();
}

// The confirmation of a purchase when the balance covers it, else the offer of the missing currency.
void OfferPurchase(const std::string& captionId, int price, ShopManager::CurrencyType currency,
                   MenuController::EmptyDelegate confirm) {
    // The price was looked up by the caller, and nothing is charged here: the confirm action does
    // that later. A balance equal to the price is enough. With 300 in hand and a price of 500, the
    // player is offered the missing 200 of the same currency.
    MenuController* menu = MenuController::instance;
    if (!menu || !ShopManager::instance) return;
    const int balance = static_cast<int>(ShopManager::instance->GetMoney(currency));
    if (balance >= price)
        menu->ShowBuyPopup(LocalizationManager::GetText(captionId), price, std::move(confirm), {}, currency);
    else
        menu->ShowBuyMoneyPopup(price - balance, currency, {});
}

// A missing shop counts as a refused payment, so callers can treat false as "change nothing".
bool Debit(int price, ShopManager::CurrencyType currency) {
    return ShopManager::instance && ShopManager::instance->DebitBalance(price, currency);
}

}  // namespace

// The reference leads into carsInfo itself, so an increment through it changes the car's state at
// once and needs a Save to last. An index out of range yields one shared static placeholder, which
// spares callers a null check; nothing meant to last belongs in it.
CarInfo& GarageController::CurrentCarInfo() {
    static CarInfo none;
    if (selectedCarIndex < 0 || selectedCarIndex >= CarCount()) return none;
    return CarsData::carsInfo[static_cast<std::size_t>(selectedCarIndex)];
}

// The angle is set and not added, so selecting the same tab twice leaves its button where it was.
void GarageController::GarageModeButton::Select(bool selected) const {
    if (button)
        button->GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(selected ? 180.0f : 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    Show(checkMark, selected);
}

// Keeps the label positions laid out in the scene. This has to happen before the first
// PlacePrices, which moves the labels and relies on these values to put them back.
void GarageController::Awake() {
    if (_carPriceParent) softPriceStart_ = _carPriceParent->GetTransform().LocalPosition();
    if (_carPricePremiumParent) hardPriceStart_ = _carPricePremiumParent->GetTransform().LocalPosition();
}

void GarageController::OnEnable() {
    Show(_spawnedCar, true);
    StartRoutine(Opening(), "Opening");
}

void GarageController::OnDisable() {
    Show(_spawnedCar, false);
}

// Runs on each enabling of the pane, so the stored car is selected and its model spawned again
// every time the pane opens.
engine::Routine GarageController::Opening() {
    engine::WaitUntil tablesLoaded{
        [] { return TSVManager::instance && TSVManager::instance->IsSteeringDataReady(); }};
    co_await tablesLoaded;
    // With no cars the clamp below would get an upper bound of -1, under its lower one, which
    // std::clamp does not allow.
    if (CarCount() == 0) co_return;
    // A stored index past the catalogue falls back to the last car: with 12 cars, 15 becomes 11.
    SelectCar(std::clamp(Prefs().GetInt(Keys::car, 0), 0, CarCount() - 1));
}

bool GarageController::Owned() const {
    return CurrentCarInfo().available;
}

// Shows the car at the index and rebuilds the pane for it; an index out of range changes nothing.
// It needs loaded tables, and cars and carsInfo must list the same cars in the same order, since
// one index is used for both.
void GarageController::SelectCar(int index) {
    if (index < 0 || index >= CarCount()) return;
    if (selectedCar) engine::Destroy(&selectedCar->GetObject());
    // Dropped at once, so that if the spawn below fails nothing still refers to the model being
    // destroyed.
    selectedCar = nullptr;
    // There may be fewer page markers than cars; an index without a marker gives null and is
    // skipped.
    auto page = [this](int i) -> engine::SpriteRenderer* {
        return i >= 0 && i < static_cast<int>(_Pages.size()) ? _Pages[static_cast<std::size_t>(i)].Get()
                                                             : nullptr;
    };
    // The old marker is dimmed before the new one is lit. When the same car is selected again both
    // are one marker, and the reverse order would leave it dimmed.
    if (auto* previous = page(selectedCarIndex)) {
        previous->sprite = _InactivePage;
        previous->color = _InactivePageColor;
    }
    if (auto* current = page(index)) {
        current->sprite = _ActivePage;
        current->color = _ActivePageColor;
    }
    // Moved only after the old marker was found through it, and before the refresh calls below,
    // which read it to know their car.
    selectedCarIndex = index;

    const CarsData::CarData& car = *CarsData::instance->cars[static_cast<std::size_t>(index)];
    if (carsObject) {
        engine::Object* model =
            CreationHelper::SpawnLocal("Garage/" + car.name, &carsObject->GetTransform(), {});
        if (model) {
            // glm takes w first, so this is the identity rotation: the model stands as its parent
            // does.
            model->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            selectedCar = model->GetComponent<GarageCar>();
        }
    }
    TakeSavedLooks();
    SelectColor(selectedColorIndex, false);
    ApplyDecal();
    SelectDecalColor();
    OpenRememberedTab();
    ShowOwnership();
    PlacePrices();
    UpdateUpgradeButotns();
    UpdateStatistic();
    UpdateExtras();
    UpdateColorButtons();
    ShowBuyPlayButton();
    // Opening and CheckFavouriteCar read the index back from here.
    Prefs().SetInt(Keys::car, index);
}

void GarageController::NextCar() {
    if (CarCount() == 0) return;
    // Unbought looks are put back while selectedCarIndex still names the car being left; SelectCar
    // then moves it.
    SelectLastColor();
    SelectLastDecal();
    // The remainder wraps the last car to the first: with 12 cars, (11 + 1) % 12 is 0.
    SelectCar((selectedCarIndex + 1) % CarCount());
}

void GarageController::PreviousCar() {
    if (CarCount() == 0) return;
    SelectLastColor();
    SelectLastDecal();
    // The count is added first because in C++ -1 % 12 is -1. From car 0 of 12 this gives (0 + 12 -
    // 1) % 12 = 11.
    SelectCar((selectedCarIndex + CarCount() - 1) % CarCount());
}

// Runs on each change of car because the panels depend on ownership: the tab stays the same, but
// its panel may have to appear or vanish. The tire value has no case of its own and opens the
// upgrades.
void GarageController::OpenRememberedTab() {
    switch (currentPurchaseType) {
        case decals:
            ShowDecals();
            break;
        case colors:
            ShowColors();
            break;
        default:
            ShowUpgrade();
            break;
    }
}

// Sets both groups on each call, so nothing shown for the previous car remains. It reads the
// current ownership and so must follow a change of index or of the available flag.
void GarageController::ShowOwnership() {
    const bool owned = Owned();
    Show(purchaseBar, owned);
    Show(buttonPlay, owned);
    Show(lockedObject, !owned);
    Show(padlock, !owned);
}

void GarageController::PlacePrices() {
    const int soft = Tables().GetCarPrice(selectedCarIndex);
    const int hard = Tables().GetCarPremiumPrice(selectedCarIndex);
    if (_carPriceParent) {
        // Both labels go back to their own places first, since the car shown before may have moved
        // one and hidden the other.
        _carPriceParent->GetTransform().SetLocalPosition(softPriceStart_);
        _carPriceParent->SetActive(true);
    }
    if (_carPricePremiumParent) {
        _carPricePremiumParent->GetTransform().SetLocalPosition(hardPriceStart_);
        _carPricePremiumParent->SetActive(true);
    }
    // A price of 0 or less means the car is not sold for that currency. With soft 5000 and hard 0,
    // the soft label moves to the single-price position and the hard one is hidden. When both or
    // neither are above 0, both labels stay in their own places.
    if (soft > 0 && hard <= 0) {
        if (_carPriceParent) _carPriceParent->GetTransform().SetLocalPosition(_positionIfOneAvailable);
        Show(_carPricePremiumParent, false);
    } else if (hard > 0 && soft <= 0) {
        if (_carPricePremiumParent)
            _carPricePremiumParent->GetTransform().SetLocalPosition(_positionIfOneAvailable);
        Show(_carPriceParent, false);
    }
    if (carPrice) carPrice->text = std::to_string(soft);
    if (carPricePremium) carPricePremium->text = std::to_string(hard);
}

// Leaving for this tab drops unbought previews by selecting the kept decal and colour again. For a
// locked car the tab button still turns, but the panel stays hidden; the other two tabs do the
// same.
void GarageController::ShowUpgrade() {
    if (CarCount() > 0) {
        SelectLastDecal();
        SelectLastColor();
    }
    buttonUpgradeSelected.Select(true);
    buttonColorsSelected.Select(false);
    buttonTiresSelected.Select(false);
    Show(colorsPanel, false);
    Show(decalsPanel, false);
    Show(upgradePanel, Owned());
    currentPurchaseType = upgrade;
}

void GarageController::ShowColors() {
    buttonUpgradeSelected.Select(false);
    buttonColorsSelected.Select(true);
    buttonTiresSelected.Select(false);
    Show(colorsPanel, Owned());
    Show(decalsPanel, false);
    Show(upgradePanel, false);
    currentPurchaseType = colors;
}

// The decals tab is marked by buttonTiresSelected.
void GarageController::ShowDecals() {
    buttonUpgradeSelected.Select(false);
    buttonColorsSelected.Select(false);
    buttonTiresSelected.Select(true);
    Show(colorsPanel, false);
    Show(upgradePanel, false);
    Show(decalsPanel, Owned());
    // An owned decal on show becomes the one the car keeps, so a later SelectLastDecal has it to
    // return to. A locked one is just a preview and is not taken over.
    if (CarCount() > 0 && DecalOwned(selectedDecalIndex)) currentDecal = selectedDecalIndex;
    currentPurchaseType = decals;
}

// This and the three wrappers below take no arguments so that they can stand in the method table
// and be called by name; the flag picks the currency.
void GarageController::TryBuyCar() {
    TryBuy(false);
}
void GarageController::TryBuyCarPremium() {
    TryBuy(true);
}
void GarageController::BuyCar() {
    Buy(false);
}
void GarageController::BuyCarPremium() {
    Buy(true);
}

// Makes the offer and charges nothing. When the tables ask for catalogue order, the car before
// this one must be owned: for car 4 the flag of car 3 is tested, and if it is not set a notice
// replaces the offer.
void GarageController::TryBuy(bool premium) {
    if (Owned()) return;
    MenuController* menu = MenuController::instance;
    const int previous = std::clamp(selectedCarIndex - 1, 0, CarCount() - 1);
    if (Tables().FollowsOrder() && !CarsData::carsInfo[static_cast<std::size_t>(previous)].available) {
        if (menu)
            menu->ShowOneButtonPopup(LocalizationManager::GetText(premium ? "popupTitle_unlockPreviousCars"
                                                                          : "popupTitle_unlockPreviousBikes"),
                                     LocalizationManager::GetText("button_ok"), {});
        return;
    }
    const int price =
        premium ? Tables().GetCarPremiumPrice(selectedCarIndex) : Tables().GetCarPrice(selectedCarIndex);
    OfferPurchase("popupTitle_buyCarConfirm", price, premium ? ShopManager::hard : ShopManager::soft,
                  MenuController::EmptyDelegate(this, premium ? "BuyCarPremium" : "BuyCar"));
}

void GarageController::Buy(bool premium) {
    // Refused for a car already owned: a second confirmation must not charge twice.
    if (Owned()) return;
    const int price =
        premium ? Tables().GetCarPremiumPrice(selectedCarIndex) : Tables().GetCarPrice(selectedCarIndex);
    // The debit comes before any change, so a refused payment leaves the car locked and its
    // upgrades as they were.
    if (!Debit(price, premium ? ShopManager::hard : ShopManager::soft)) return;
    RefreshCurrencies();
    CarInfo& info = CurrentCarInfo();
    info.available = true;
    if (premium) {
        // Paying with hard currency also grants one step of extra time and one life, each only
        // while the tables still have a step left, so the gift cannot push a level past its limit.
        if (CanUpgradeExtraTime()) ++info.extraTime;
        if (CanUpgradeLives()) {
            ++info.lives;
            ++info.totalLives;
        }
    }
    info.Save();
    // The available flag is already set here, and it has to be: both this call and ShowUpgrade ask
    // Owned() what to show.
    ShowOwnership();
    ShowUpgrade();
    UpdateUpgradeButotns();
    UpdateExtras();
}

// The level counts the steps already taken and also picks the next step's price. With 5 steps in
// the tables, levels 0 to 4 may buy and level 5 is full.
bool GarageController::CanUpgradeSpeed() const {
    return CurrentCarInfo().speed < Tables().GetSpeedUpgradesCount(selectedCarIndex);
}

// Gated and priced on the same level, so the last step is never sold twice nor at a price past the list.
bool GarageController::CanUpgradeLives() const {
    return CurrentCarInfo().lives < Tables().GetLivesUpgradesCount(selectedCarIndex);
}

bool GarageController::CanUpgradeExtraTime() const {
    return CurrentCarInfo().extraTime < Tables().GetExtraTimeUpgradesCount(selectedCarIndex);
}

// Each Try method returns silently for a locked car or a full upgrade; otherwise it offers the
// next step at the price of the current level.
void GarageController::TryUpgradeSpeed() {
    if (!Owned() || !CanUpgradeSpeed()) return;
    OfferPurchase("popupTitle_confirmUpgradeSpeed",
                  Tables().GetSpeedUpgradePrice(selectedCarIndex, CurrentCarInfo().speed), ShopManager::soft,
                  MenuController::EmptyDelegate(this, "UpgradeSpeed"));
}

void GarageController::TryUpgradeLives() {
    if (!Owned() || !CanUpgradeLives()) return;
    OfferPurchase("popupTitle_confirmUpgradeExtraLife",
                  Tables().GetLifePrice(selectedCarIndex, CurrentCarInfo().lives), ShopManager::hard,
                  MenuController::EmptyDelegate(this, "UpgradeLives"));
}

void GarageController::TryUpgradeExtraTime() {
    if (!Owned() || !CanUpgradeExtraTime()) return;
    OfferPurchase("popupTitle_confirmUpgradeExtraTime",
                  Tables().GetExtraTimePrice(selectedCarIndex, CurrentCarInfo().extraTime), ShopManager::hard,
                  MenuController::EmptyDelegate(this, "UpgradeExtraTime"));
}

// The checks of TryUpgradeSpeed are repeated because the confirmation arrives later: a second one
// for the last step finds the level full and charges nothing.
void GarageController::UpgradeSpeed() {
    if (!Owned() || !CanUpgradeSpeed()) return;
    if (!Debit(Tables().GetSpeedUpgradePrice(selectedCarIndex, CurrentCarInfo().speed), ShopManager::soft))
        return;
    // Raised only after the debit, since the price is looked up by the level before the step.
    // Raised earlier, level 2 would be charged the price of level 3.
    ++CurrentCarInfo().speed;
    AfterUpgrade();
}

void GarageController::UpgradeLives() {
    if (!Owned() || !CanUpgradeLives()) return;
    if (!Debit(Tables().GetLifePrice(selectedCarIndex, CurrentCarInfo().lives), ShopManager::hard)) return;
    // Two counters move together: lives is the upgrade level checked against the tables,
    // totalLives is the number the extras line shows. Raising just one would make the level and
    // the display drift apart.
    ++CurrentCarInfo().lives;
    ++CurrentCarInfo().totalLives;
    AfterUpgrade();
    UpdateExtras();
}

void GarageController::UpgradeExtraTime() {
    if (!Owned() || !CanUpgradeExtraTime()) return;
    if (!Debit(Tables().GetExtraTimePrice(selectedCarIndex, CurrentCarInfo().extraTime), ShopManager::hard))
        return;
    ++CurrentCarInfo().extraTime;
    AfterUpgrade();
}

// Call it after the level was raised: it saves the car and redraws buttons and bars from the new
// level.
void GarageController::AfterUpgrade() {
    CurrentCarInfo().Save();
    RefreshCurrencies();
    UpdateUpgradeButotns();
    UpdateStatistic();
}

void GarageController::UpdateUpgradeButotns() {
    const CarInfo& info = CurrentCarInfo();
    struct Row {
        UpgradeButton* button;
        bool allowed;
        int level;
        int price;
    };
    // The rows are built in full before the loop, so the price getters are also called with the
    // level of a full upgrade. The brake button carries the extra-time upgrade.
    for (const Row& row : {Row{buttonSpeedUpgrade.Get(), CanUpgradeSpeed(), info.speed,
                               Tables().GetSpeedUpgradePrice(selectedCarIndex, info.speed)},
                           Row{buttonLifeUpgrade.Get(), CanUpgradeLives(), info.lives,
                               Tables().GetLifePrice(selectedCarIndex, info.lives)},
                           Row{buttonBrakeUpgrade.Get(), CanUpgradeExtraTime(), info.extraTime,
                               Tables().GetExtraTimePrice(selectedCarIndex, info.extraTime)}}) {
        if (!row.button) continue;
        row.button->Lock(!row.allowed);
        // A full upgrade is locked and its texts are left untouched.
        if (!row.allowed) continue;
        // Levels are stored from 0 and shown from 1, so a car without upgrades reads "LV. 1".
        if (row.button->levelText) row.button->levelText->text = "LV. " + std::to_string(row.level + 1);
        if (row.button->priceText) row.button->priceText->text = std::to_string(row.price);
    }
}

// Reads the catalogue at selectedCarIndex without a check, so the index must be valid, as it is
// after SelectCar.
void GarageController::UpdateStatistic() {
    const CarInfo& info = CurrentCarInfo();
    const TSVManager& tables = Tables();
    const int car = selectedCarIndex;
    if (barSpeed)
        barSpeed->SetValue(tables.GetCarSpeedMod(car, info.speed) *
                           static_cast<float>(tables.GetVelocityCarsMax(car)) /
                           static_cast<float>(Global::maxSpeed));
    if (barSteering)
        barSteering->SetValue(static_cast<float>(tables.GetCarSteering(car)) /
                              static_cast<float>(Global::maxSteer));
    if (barBrake)
        barBrake->SetValue(static_cast<float>(tables.GetBrakeVelocityMax(car)) /
                           static_cast<float>(Global::maxBrake));
    if (carDisplayName) {
        const auto& data = *CarsData::instance->cars[static_cast<std::size_t>(car)];
        // The text receives four values in this order: the name, the power at the current speed
        // level, the power at level 0 and the highest power. A translation has to keep to that
        // order.
        carDisplayName->text = LocalizationManager::GetText(
            "garage_carName",
            {data.displayName, std::to_string(tables.GetCarPower(car, info.speed)),
             std::to_string(tables.GetCarPower(car, 0)), std::to_string(tables.GetCarMaxPower(car))});
    }
}

void GarageController::UpdateExtras() {
    if (_Extras) _Extras->Show(CurrentCarInfo());
}

void GarageController::CheckFavouriteCar() {
    if (Global::playModeType == Global::daily_race || CarCount() == 0) return;
    // Works from the stored indexes and not from selectedCarIndex, so it needs no open garage.
    // Both are clamped because the catalogue may be shorter than the stored value.
    const int car = std::clamp(Prefs().GetInt(Keys::car, 0), 0, CarCount() - 1);
    const int favourite = std::clamp(Prefs().GetInt(Keys::favouriteCarIndex, 0), 0, CarCount() - 1);
    // Copied before the increment below, as both indexes may name the same car.
    const int favouriteRaces = CarsData::carsInfo[static_cast<std::size_t>(favourite)].races;
    CarInfo& info = CarsData::carsInfo[static_cast<std::size_t>(car)];
    ++info.races;
    info.Save();
    // A tie keeps the old favourite. If it has 5 races, a car going from 4 to 5 does not replace
    // it, but one going from 5 to 6 does. When the favourite itself races, the same index is
    // simply written again.
    if (favouriteRaces < info.races) {
        Prefs().SetInt(Keys::favouriteCarIndex, car);
        Prefs().SetString(Keys::favouriteCar,
                          CarsData::instance->cars[static_cast<std::size_t>(car)]->displayName);
    }
}

const engine::MethodTable& GarageController::Methods() const {
    // Built once, on the first call. The confirm delegates above use these strings, so a name
    // changed here must change there too. BuyColor is overloaded, and the cast picks the version
    // without arguments.
    static const auto table = engine::MethodTable::Of<GarageController>({
        {"NextCar", &GarageController::NextCar},
        {"PreviousCar", &GarageController::PreviousCar},
        {"ShowUpgrade", &GarageController::ShowUpgrade},
        {"ShowColors", &GarageController::ShowColors},
        {"ShowDecals", &GarageController::ShowDecals},
        {"TryBuyCar", &GarageController::TryBuyCar},
        {"TryBuyCarPremium", &GarageController::TryBuyCarPremium},
        {"TryUpgradeSpeed", &GarageController::TryUpgradeSpeed},
        {"TryUpgradeLives", &GarageController::TryUpgradeLives},
        {"TryUpgradeExtraTime", &GarageController::TryUpgradeExtraTime},
        {"BuyCar", &GarageController::BuyCar},
        {"BuyCarPremium", &GarageController::BuyCarPremium},
        {"UpgradeSpeed", &GarageController::UpgradeSpeed},
        {"UpgradeLives", &GarageController::UpgradeLives},
        {"UpgradeExtraTime", &GarageController::UpgradeExtraTime},
        {"BuyColor", static_cast<void (GarageController::*)()>(&GarageController::BuyColor)},
        {"SelectLastColor", &GarageController::SelectLastColor},
        {"SelectLastDecal", &GarageController::SelectLastDecal},
        {"NextDecal", &GarageController::NextDecal},
        {"PreviousDecal", &GarageController::PreviousDecal},
        {"NextDecalColor", &GarageController::NextDecalColor},
        {"PreviousDecalColor", &GarageController::PreviousDecalColor},
        {"TryBuyingDecal", &GarageController::TryBuyingDecal},
        {"TryBuyingDecalAndColor", &GarageController::TryBuyingDecalAndColor},
        {"BuyDecal", &GarageController::BuyDecal},
        {"BuyDecalAndColor", &GarageController::BuyDecalAndColor},
    });
    return table;
}
