/*
 * Sells fuel in two stages: a Try method compares price and balance and opens a popup of the menu
 * hub, and the method named in its confirm action debits the price itself before it gives
 * anything. Nothing is kept between the stages, so level, price and balance are read afresh in the
 * second one. The helpers stand in for a missing table or shop with 0, false or no action.
 */
#include "game/menus/GasController.h"

#include <algorithm>

#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"

namespace {

using Zarn::Localization::LocalizationManager;

int Level() {
    return Global::FuelCapacity();
}

// Without tables this is 0, so a check against Rows() - 1 takes level 0 for the top level and
// offers no upgrade.
int Rows() {
    const TSVManager* tables = TSVManager::instance.Get();
    return tables ? tables->GasUpdateCount() : 0;
}

// A stored level past the table reads its last row: no free refill from a missing row.
int TableLevel() {
    // The inner max keeps the upper bound at 0 for an empty table, because clamp needs low <=
    // high. With 5 rows, level 7 reads row 4.
    return std::clamp(Level(), 0, std::max(Rows() - 1, 0));
}

double HardBalance() {
    const ShopManager* shop = ShopManager::instance.Get();
    return shop ? shop->GetMoney(ShopManager::hard) : 0.0;
}

// A missing shop counts as a refused payment, so the callers give nothing.
bool Debit(int price) {
    ShopManager* shop = ShopManager::instance.Get();
    return shop && shop->DebitBalance(price, ShopManager::hard);
}

void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void GasController::Awake() {
    Refresh();
}

void GasController::Refresh() {
    RefreshCapacityButton();
    RefreshRefillPrice();
}

// Checked on each update, so the buttons go as soon as fuel is unlimited, without a call to
// Refresh. This only ever shows the cover; RefreshCapacityButton is what takes it away.
void GasController::Update() {
    if (Global::isUnlimited()) {
        Show(buttonUnlimitedGas, false);
        Show(buttonRefillGas, false);
        Show(buttonMaxGas, false);
    }
    if (Level() >= Rows() - 1) Show(blendMaxGas, true);
}

void GasController::RefreshCapacityButton() {
    const TSVManager* tables = TSVManager::instance.Get();
    if (!tables) return;
    const int level = Level();
    // The last row has no next level: with 5 rows, levels 0 to 3 can be upgraded and level 4 is
    // covered.
    if (level < Rows() - 1) {
        if (engine::TextMesh* price = maxGasPriceText.Get())
            price->text = std::to_string(tables->GasCostMax(level));
        if (engine::TextMesh* caption = maxGasCaptionText.Get())
            caption->text =
                LocalizationManager::GetText("capacity_gas", {std::to_string(tables->GasAddCount(level))});
        Show(blendMaxGas, false);
    } else {
        Show(blendMaxGas, true);
    }
}

void GasController::RefreshRefillPrice() {
    const TSVManager* tables = TSVManager::instance.Get();
    if (engine::TextMesh* price = refillPriceText.Get(); price && tables)
        price->text = std::to_string(tables->GasHardCost(TableLevel()));
}

void GasController::TryRefillGas() {
    MenuController* hub = MenuController::instance;
    const TSVManager* tables = TSVManager::instance.Get();
    if (!hub || !tables) return;
    // A full tank gets a message instead of an offer, so that no currency is spent on nothing.
    if (Global::CurrentFuel() >= Global::MaxGasSize()) {
        hub->ShowOneButtonPopup(LocalizationManager::GetText("popupTitle_maxGas"),
                                LocalizationManager::GetText("button_ok"),
                                EmptyDelegate(hub, "CloseOneButtonPopup"));
        return;
    }
    const int price = tables->GasHardCost(TableLevel());
    const double balance = HardBalance();
    // The second popup gets the missing amount: a price of 10 with a balance of 4.5 asks for 6, as
    // the cast drops the fraction.
    if (balance >= price)
        hub->ShowBuyPopup(LocalizationManager::GetText("popupTitle_refillGas"), price,
                          EmptyDelegate(this, "RefillGas"), {}, ShopManager::hard);
    else
        hub->ShowBuyMoneyPopup(price - static_cast<int>(balance), ShopManager::hard, {});
}

void GasController::RefillGas() {
    const TSVManager* tables = TSVManager::instance.Get();
    // The debit comes last in the condition, so it is not tried without tables, and a refusal
    // leaves the tank as it was.
    if (!tables || !Debit(tables->GasHardCost(TableLevel()))) return;
    Global::SetFuelToFull();
    if (MenuController* hub = MenuController::instance) hub->UpdateMoney();
    RefreshRefillPrice();
}

void GasController::TryUpgradeCapacity() {
    MenuController* hub = MenuController::instance;
    const TSVManager* tables = TSVManager::instance.Get();
    // At the top level there is no next step to sell, and the press does nothing.
    if (!hub || !tables || Level() >= Rows() - 1) return;
    const int price = tables->GasCostMax(Level());
    const double balance = HardBalance();
    if (balance >= price)
        hub->ShowBuyPopup(LocalizationManager::GetText("popupTitle_upgradeGasCapacity"), price,
                          EmptyDelegate(this, "UpgradeCapacity"), {}, ShopManager::hard);
    else
        hub->ShowBuyMoneyPopup(price - static_cast<int>(balance), ShopManager::hard, {});
}

void GasController::UpgradeCapacity() {
    const TSVManager* tables = TSVManager::instance.Get();
    // Read once, so that the price debited and the level stored below belong to the same step.
    const int level = Level();
    if (!tables || level >= Rows() - 1 || !Debit(tables->GasCostMax(level))) return;
    // Stores the level, then fills the tank to the new size.
    Global::SetFuelCapacity(level + 1);
    // The new level has its own upgrade price, caption and refill price, so both are read again.
    RefreshCapacityButton();
    RefreshRefillPrice();
    if (MenuController* hub = MenuController::instance) hub->UpdateMoney();
}

const engine::MethodTable& GasController::Methods() const {
    static const auto table = engine::MethodTable::Of<GasController>({
        {"TryRefillGas", &GasController::TryRefillGas},
        {"TryUpgradeCapacity", &GasController::TryUpgradeCapacity},
        {"RefillGas", &GasController::RefillGas},
        {"UpgradeCapacity", &GasController::UpgradeCapacity},
    });
    return table;
}
