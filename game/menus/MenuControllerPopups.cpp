// The hub's popups: one-button message, two-button question (exit and sign-in prompts), purchase
// confirmation, buy-currency offer and received reward.
#include "engine/core/Application.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/shop/BuyMoneyPopupController.h"
#include "game/menus/shop/BuyPopupController.h"
#include "game/menus/widgets/OneButtonPopupController.h"
#include "game/menus/widgets/TwoButtonsPopupController.h"
#include "game/services/GPSManager.h"
#include "platform/prefs/Prefs.h"

namespace {

// A reference that is unset in the scene is skipped, so callers need not test their popups first.
void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::TextMesh>& mesh, const std::string& text) {
    if (engine::TextMesh* m = mesh.Get()) m->text = text;
}

}  // namespace

std::string MenuController::Text(const std::string& id) {
    return Zarn::Localization::LocalizationManager::GetText(id);
}

bool MenuController::SignedIn() {
    return GPSManager::instance && GPSManager::instance->IsLoggedIn();
}

void MenuController::ShowCurrentLeaderboard() {
    if (GPSManager* services = GPSManager::instance) services->ShowLeaderboards(GPSManager::Current);
}

// The button and the back key get the same action, so both ways out of the message do the same.
// The action itself has to close the popup, as CloseOneButtonPopup does.
void MenuController::ShowOneButtonPopup(const std::string& text, const std::string& buttonText,
                                        EmptyDelegate action) {
    if (OneButtonPopupController* popup = oneButtonPopup.Get()) {
        SetText(popup->text, text);
        SetText(popup->button, buttonText);
    }
    Show(popupOneButton, true);
    oneButtonAction = action;
    backAction = action;
}

void MenuController::OneButtonPopup() {
    // Cleared before the action runs, so an action that reports another failed purchase keeps the
    // flag it sets.
    failedPurchase = false;
    if (oneButtonAction) oneButtonAction();
}

void MenuController::CloseOneButtonPopup() {
    Show(popupOneButton, false);
    SetBackAction();
}

// Back has its own action, separate from the two buttons. gpsStyle true shows gpsButton and hides
// normalButton; false does the reverse. The previous back action is overwritten, which is why the
// closing methods end with SetBackAction.
void MenuController::ShowTwoButtonsPopup(const std::string& text, const std::string& leftText,
                                         const std::string& rightText, EmptyDelegate leftAction,
                                         EmptyDelegate rightAction, EmptyDelegate back, bool gpsStyle) {
    if (TwoButtonsPopupController* popup = twoButtonsPopup.Get()) {
        SetText(popup->text, text);
        SetText(popup->left, leftText);
        SetText(popup->right, rightText);
        Show(popup->gpsButton, gpsStyle);
        Show(popup->normalButton, !gpsStyle);
    }
    Show(popupTwoButtons, true);
    twoButtonsLeftAction = leftAction;
    twoButtonsRightAction = rightAction;
    backAction = back;
}

// Only runs the stored action; hiding the popup is left to that action, for example
// CloseTwoButtonPopup.
void MenuController::TwoButtonPopupLeft() {
    if (twoButtonsLeftAction) twoButtonsLeftAction();
}

void MenuController::TwoButtonPopupRight() {
    if (twoButtonsRightAction) twoButtonsRightAction();
}

void MenuController::CloseTwoButtonPopup() {
    Show(popupTwoButtons, false);
    SetBackAction();
    // Dismissing the sign-in prompt is recorded just like accepting it in LogToLeaderBoards:
    // gpsLogin becomes 1. The flag is reset so that closing a later question, such as the exit
    // prompt, does not write the preference.
    if (gpsPopup) {
        gpsPopup = false;
        platform::Prefs::Current().SetInt(Global::PrefKeyNames::gpsLogin, 1);
    }
}

// gpsLogin is stored without looking at how the login went, so it records that the prompt was
// answered, not that the player is signed in.
void MenuController::LogToLeaderBoards() {
    if (GPSManager* services = GPSManager::instance) services->LogIn(false);
    Show(popupTwoButtons, false);
    if (gpsPopup) {
        gpsPopup = false;
        platform::Prefs::Current().SetInt(Global::PrefKeyNames::gpsLogin, 1);
    }
    SetBackAction();
}

// The left button quits; the right button and the back key both just close the question.
void MenuController::ShowExitPopup() {
    ShowTwoButtonsPopup(Text("quit_popup_new"), Text("yes"), Text("button_back"),
                        EmptyDelegate(this, "CloseGame"), EmptyDelegate(this, "CloseTwoButtonPopup"),
                        EmptyDelegate(this, "CloseTwoButtonPopup"), false);
}

void MenuController::CloseGame() {
    engine::Application::Quit();
}

void MenuController::ShowFailedPurchase(const std::string& message) {
    Show(paneGas, false);
    ShowOneButtonPopup(message, Text("button_back"), EmptyDelegate(this, "CloseOneButtonPopup"));
    // Set after the popup is up but before BackShop, so the flag already holds while the shop is
    // being left.
    failedPurchase = true;
    BackShop();
}

void MenuController::CloseReceivedRewardPopup() {
    Show(popupReceivedReward, false);
    SetBackAction();
}

// The cancel action runs on both ways out: BuyPopupBack runs it alone, BuyPopupConfirm runs
// confirm and then cancel. A cancel handler must therefore be harmless after a purchase.
// currencyType is cast unchecked, so pass only valid enum values.
void MenuController::ShowBuyPopup(const std::string& caption, int price, EmptyDelegate confirm,
                                  EmptyDelegate cancel, int currencyType) {
    Show(popupBuy, true);
    if (BuyPopupController* texts = popupBuy ? popupBuy->GetComponent<BuyPopupController>() : nullptr)
        texts->SetTexts(caption, price, static_cast<ShopManager::CurrencyType>(currencyType));
    backAction = EmptyDelegate(this, "BuyPopupBack");
    buyConfirmAction = confirm;
    buyPopupCancel = cancel;
}

// Cancel runs while the popup is still shown. SetBackAction comes last, after the popup is hidden,
// so it has the final say over the back key even if the handler changed it.
void MenuController::BuyPopupBack() {
    if (buyPopupCancel) buyPopupCancel();
    Show(popupBuy, false);
    SetBackAction();
}

void MenuController::BuyPopupConfirm() {
    // The cancel handler runs after the confirm handler: the garage's cancel restores the selection that
    // its confirm has just updated.
    if (buyConfirmAction) buyConfirmAction();
    BuyPopupBack();
}

void MenuController::ShowBuyMoneyPopup(int shortfall, int currencyType, EmptyDelegate cancel) {
    Show(buyMoneyPopupController, true);
    if (auto* offer = buyMoneyPopupController
                          ? buyMoneyPopupController->GetComponent<BuyMoneyPopupController>()
                          : nullptr)
        offer->SetMoney(shortfall, static_cast<ShopManager::CurrencyType>(currencyType));
    // Back both runs the caller's cancel and closes the offer. The sum replaces the previous back
    // action, unlike in ShowRefillFuelPopup.
    backAction = cancel + EmptyDelegate(this, "BuyMoneyPopupBack");
}

void MenuController::BuyMoneyPopupBack() {
    // Takes this popup's own closing step out of the chain by name, so the string must match the
    // one added when the popup was shown.
    backAction.Remove("BuyMoneyPopupBack");
    Show(buyMoneyPopupController, false);
    SetBackAction();
}

// Shares its object with the buy-currency offer; RefillGas switches the controller to the fuel
// offer instead of SetMoney.
void MenuController::ShowRefillFuelPopup() {
    Show(buyMoneyPopupController, true);
    if (auto* offer = buyMoneyPopupController
                          ? buyMoneyPopupController->GetComponent<BuyMoneyPopupController>()
                          : nullptr)
        offer->RefillGas();
    // Added to the current back action, not put in its place: one back command runs what was
    // already there as well as closing the offer.
    backAction += EmptyDelegate(this, "BuyMoneyPopupBack");
}

// Goes on to OpenMainMenu, where the other popups hand over to SetBackAction.
void MenuController::CloseLanguagePopup() {
    Show(languagePopup, false);
    OpenMainMenu();
}

void MenuController::UnlimitedGasBought() {
    Back();
}

// Returns the first active popup in the list's order: with popupOneButton and popupBuy both
// active, the name is popupOneButton's. ActiveSelf reads the popup's own switch, so one under an
// inactive parent still counts. Keep the list in stacking order when adding a popup.
std::string MenuController::OpenPopupName() const {
    // Topmost first: the reward and message popups open over the others.
    for (const engine::Ref<engine::Object>* popup :
         {&popupReceivedReward, &popupOneButton, &popupBuy, &buyMoneyPopupController, &popupTwoButtons,
          &languagePopup})
        if (const engine::Object* o = popup->Get(); o && o->ActiveSelf()) return o->Name();
    return {};
}
