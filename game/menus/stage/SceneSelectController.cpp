/*
 * A tap on a location splits on the button's available flag: an available one becomes the race's
 * location and the menu moves on, a locked one is kept in sceneToBuy while a popup is shown. The
 * buy popup gets the method name "BuyScene", which the method table binds to the overload without
 * arguments. That overload takes the money, stores the purchase and continues as a tap on an
 * available location does.
 */
#include "game/menus/stage/SceneSelectController.h"

#include <string>

#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/TSVManager.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"
#include "game/menus/stage/SceneButton.h"
#include "platform/prefs/Prefs.h"

namespace {

std::string KeyOf(const SceneButton& button) {
    return std::string(Global::Name(button.sceneType));
}

}  // namespace

void SceneButton::OnTouchUp() {
    if (!sceneController) return;
    if (available)
        sceneController->SelectScene(*this);
    else
        sceneController->BuyScene(*this);
}

void SceneSelectController::Start() {
    for (std::size_t i = 0; i < sceneButtons.size(); ++i) {
        SceneButton* button = sceneButtons[i].Get();
        if (!button) continue;
        // The button's index is also its index in the price table, so reordering the list changes
        // prices; an empty slot still uses up its index.
        button->price = TSVManager::instance->MapPrice(static_cast<int>(i));
        button->SetAvailable(button->price == 0 || platform::Prefs::Current().GetInt(KeyOf(*button), 0) == 1);
    }
}

void SceneSelectController::OnEnable() {
    if (cashBonus) cashBonus->SetActive(Global::playModeType != Global::free_mode);
}

void SceneSelectController::SelectScene(SceneButton& button) {
    Global::sceneType = button.sceneType;
    MenuController* menu = MenuController::instance;
    if (!menu) return;
    if (Global::RacesPlayed() > 0)
        menu->StartGame();
    else
        menu->OpenSteeringSelect();
}

void SceneSelectController::BuyScene(SceneButton& button) {
    // The popup's delegate carries only a name, so the button has to be remembered here for the
    // confirmation to find.
    sceneToBuy = &button;
    MenuController* menu = MenuController::instance;
    if (!menu || !ShopManager::instance) return;
    const int balance = static_cast<int>(ShopManager::instance->GetMoney(ShopManager::soft));
    // A balance equal to the price is enough. With a price of 500 and a balance of 300, the other
    // popup is asked for the missing 200.
    if (balance >= button.price)
        menu->ShowBuyPopup(Zarn::Localization::LocalizationManager::GetText("popupTitle_buyScene"),
                           button.price, MenuController::EmptyDelegate(this, "BuyScene"), {},
                           ShopManager::soft);
    else
        menu->ShowBuyMoneyPopup(button.price - balance, ShopManager::soft, {});
}

void SceneSelectController::BuyScene() {
    SceneButton* button = sceneToBuy.Get();
    // Checking available again keeps a repeated confirmation from charging twice for one location.
    if (!button || button->available || !ShopManager::instance) return;
    // The debit comes before anything is stored, so a failed one leaves the location locked.
    if (!ShopManager::instance->DebitBalance(button->price, ShopManager::soft)) return;
    if (MenuController::instance) MenuController::instance->UpdateMoney();
    platform::Prefs::Current().SetInt(KeyOf(*button), 1);
    button->SetAvailable(true);
    SelectScene(*button);
}

const engine::MethodTable& SceneSelectController::Methods() const {
    static const auto table = engine::MethodTable::Of<SceneSelectController>(
        {{"BuyScene", static_cast<void (SceneSelectController::*)()>(&SceneSelectController::BuyScene)}});
    return table;
}
