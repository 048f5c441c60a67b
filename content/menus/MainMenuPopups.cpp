// The hub's popups: one-button message, two-button question (normal and sign-in styles), received reward,
// purchase confirmation, buy-currency offer, the first-launch language popup and the full-screen touch
// blocker that waits for the loader.
#include "content/flags/Flags.h"
#include "content/menus/MainMenu.h"
#include "content/menus/MenuLook.h"
#include "engine/core/Transform.h"
#include "game/menus/MenuController.h"
#include "game/menus/language/LanguageChoose.h"
#include "game/menus/widgets/Button.h"
#include "game/menus/widgets/OneButtonPopupController.h"
#include "game/menus/widgets/TwoButtonsPopupController.h"

namespace content {

namespace colors = menu_colors;

namespace {

// Shared shell of the popups here. A smaller z is nearer the camera, so the blocker at 3 lies
// behind the panel at 2, and texts and buttons at 0 stand in front of both. The popup is handed
// back inactive and callers go on filling it in that state; opening it is left to whoever holds
// the pointer stored in the hub.
engine::Object& PopupFrame(engine::Object& root, const std::string& name, const glm::vec2& size,
                           float depth) {
    engine::Object& popup = MenuNode(root, name, {0.0f, 0.0f, depth});
    TouchBlocker(popup, colors::kDim);
    Plate(popup, "Panel", size, {0.0f, 0.0f, 2.0f}, {0.16f, 0.2f, 0.32f, 1.0f});
    popup.SetActive(false);
    return popup;
}

void BuildOneButton(engine::Object& root, MenuController& hub) {
    // Four units nearer than the two-button popup. The blocker inside sits at -34 + 3 = -31, still
    // in front of that popup's -30, so this message can open over a question and cover its
    // buttons. A smaller offset than 4 would lose that.
    engine::Object& popup = PopupFrame(root, "PopupOneButton", {640.0f, 320.0f}, kPopupDepth - 4.0f);
    auto& texts = popup.AddComponent<OneButtonPopupController>();
    texts.text = &Label(popup, "Text", "", {0.0f, 50.0f, 0.0f}, 0.55f);
    Button& button = MenuButton(popup, "OneButtonOK", "button_ok", {0.0f, -90.0f}, {240.0f, 80.0f}, hub,
                                "OneButtonPopup", colors::kGreen);
    // The caption is reached by its child name, and the result of Find is used unchecked, so this
    // depends on MenuButton naming its caption "Text".
    texts.button =
        button.GetObject().GetTransform().Find("Text")->GetObject().GetComponent<engine::TextMesh>();
    hub.popupOneButton = &popup;
    hub.oneButtonPopup = &texts;
}

void BuildReceivedReward(engine::Object& root, MenuController& hub) {
    // At -38 this is the nearest of the popups; its blocker at -35 also covers the one-button
    // message at -34.
    engine::Object& popup = PopupFrame(root, "PopupReceivedReward", {560.0f, 320.0f}, kPopupDepth - 8.0f);
    auto& texts = popup.AddComponent<OneButtonPopupController>();
    // Unlike the one-button message, the text starts from a localization id, so the popup has
    // words before the hub writes any.
    texts.text = &Caption(popup, "Text", "menu_reward", {0.0f, 50.0f, 0.0f}, 0.6f, colors::kAccent);
    Button& button = MenuButton(popup, "RewardOK", "button_ok", {0.0f, -90.0f}, {240.0f, 80.0f}, hub,
                                "CloseReceivedRewardPopup", colors::kGreen);
    texts.button =
        button.GetObject().GetTransform().Find("Text")->GetObject().GetComponent<engine::TextMesh>();
    hub.popupReceivedReward = &popup;
    hub.receivedRewardPopup = &texts;
}

// Works for a button from MenuButton, which gives it a "Text" child; on a button without one the
// Find result would be dereferenced as null.
engine::TextMesh* CaptionOf(Button& button) {
    return button.GetObject().GetTransform().Find("Text")->GetObject().GetComponent<engine::TextMesh>();
}

void BuildTwoButtons(engine::Object& root, MenuController& hub) {
    engine::Object& popup = PopupFrame(root, "PopupTwoButtons", {720.0f, 340.0f}, kPopupDepth);
    auto& texts = popup.AddComponent<TwoButtonsPopupController>();
    texts.text = &Label(popup, "Text", "", {0.0f, 60.0f, 0.0f}, 0.55f);
    // The two button pairs occupy the same places under separate parents, so a style is chosen by
    // switching one parent on and the other off.
    engine::Object& normal = MenuNode(popup, "NormalButtons");
    Button& left = MenuButton(normal, "Left", "yes", {-160.0f, -90.0f}, {260.0f, 80.0f}, hub,
                              "TwoButtonPopupLeft", colors::kRed);
    Button& right = MenuButton(normal, "Right", "button_back", {160.0f, -90.0f}, {260.0f, 80.0f}, hub,
                               "TwoButtonPopupRight", colors::kGreen);
    engine::Object& gps = MenuNode(popup, "GpsButtons");
    // This pair calls the same two hub methods as the normal pair, so the hub's handlers need not
    // know which style was on show.
    MenuButton(gps, "NotNow", "menu_notNow", {-160.0f, -90.0f}, {260.0f, 80.0f}, hub, "TwoButtonPopupLeft");
    MenuButton(gps, "SignIn", "menu_signIn", {160.0f, -90.0f}, {260.0f, 80.0f}, hub, "TwoButtonPopupRight",
               colors::kGreen);
    gps.SetActive(false);
    // Both styles show the texts the hub sets on the normal pair's captions.
    texts.left = CaptionOf(left);
    texts.right = CaptionOf(right);
    texts.normalButton = &normal;
    texts.gpsButton = &gps;
    hub.popupTwoButtons = &popup;
    hub.twoButtonsPopup = &texts;
}

// Stand-ins for the shop's purchase confirmation and buy-currency offer: the buttons the hub's handlers need.
// The confirmation's question and price are the shop's (its confirmation controller writes them).
void BuildBuyPopups(engine::Object& root, MenuController& hub) {
    // The hub pointers set in this function are what BuildShop later reads to add the price, the
    // question and the offers. If BuildShop ran first it would find them null and skip that work.
    engine::Object& confirm = PopupFrame(root, "PopupBuy", {640.0f, 320.0f}, kPopupDepth - 2.0f);
    MenuButton(confirm, "BuyConfirm", "button_buy", {-150.0f, -90.0f}, {240.0f, 80.0f}, hub,
               "BuyPopupConfirm", colors::kGreen);
    MenuButton(confirm, "BuyCancel", "menu_cancel", {150.0f, -90.0f}, {240.0f, 80.0f}, hub, "BuyPopupBack");
    hub.popupBuy = &confirm;

    engine::Object& money = PopupFrame(root, "PopupBuyMoney", {720.0f, 360.0f}, kPopupDepth - 2.0f);
    Caption(money, "Caption", "race_notEnoughCurrency", {0.0f, 80.0f, 0.0f}, 0.6f);
    MenuButton(money, "BuyMoneyClose", "race_close", {0.0f, -100.0f}, {240.0f, 80.0f}, hub,
               "BuyMoneyPopupBack");
    hub.buyMoneyPopupController = &money;
}

void BuildLanguagePopup(engine::Object& root, MenuController& hub) {
    // The farthest back of the popups, at -26: a message or question opened meanwhile appears in
    // front of it.
    engine::Object& popup = PopupFrame(root, "LanguagePopup", {760.0f, 420.0f}, kPopupDepth + 4.0f);
    Caption(popup, "Title", "menu_language", {0.0f, 150.0f, 0.0f}, 0.8f, colors::kAccent);
    // The flags choose at once; OK closes the popup.
    LanguageChoose& chooser = BuildLanguageChooser(popup);
    // The chooser is shrunk as a whole to fit the 760 x 420 panel, above the OK button; z -1 keeps
    // it in front of the panel at 2.
    chooser.GetTransform().SetLocalScale(glm::vec3(0.42f));
    chooser.GetTransform().SetLocalPosition({0.0f, 20.0f, -1.0f});
    MenuButton(popup, "LanguageOK", "button_ok", {0.0f, -130.0f}, {260.0f, 90.0f}, hub, "CloseLanguagePopup",
               colors::kGreen);
    hub.languagePopup = &popup;
}

void BuildColliderGO(engine::Object& root, MenuController& hub) {
    // At -55, with its blocker at -52, it stands nearer than the cover depth of -50 and so in
    // front of the popups too. The dim colour has alpha 0, so it stops touches without being seen.
    // Unlike the popups, it is not switched off here.
    engine::Object& blocker = MenuNode(root, "ColliderGO", {0.0f, 0.0f, kCoverDepth - 5.0f});
    TouchBlocker(blocker, {0.0f, 0.0f, 0.0f, 0.0f});
    hub.colliderGO = &blocker;
}

}  // namespace

// Needs a hub that outlives the popups, since their buttons keep it as their target. Creation
// order does not decide what is in front; the depths do.
void BuildPopups(engine::Object& root, MenuController& hub) {
    BuildOneButton(root, hub);
    BuildReceivedReward(root, hub);
    BuildTwoButtons(root, hub);
    BuildBuyPopups(root, hub);
    BuildLanguagePopup(root, hub);
    BuildColliderGO(root, hub);
}

}  // namespace content
