/*
 * Fills the shop pane, finishes the two purchase popups and builds the starter pack's banner,
 * details popup and countdown badge. The work is mostly wiring: empty texts, icons and ribbons are
 * created and stored in controllers, which fill them in while the game runs. The panes, popups and
 * top bar are taken from the hub, so they must exist before BuildShop is called; a missing one is
 * skipped without an error. Buttons call their controllers by method name, and the three starter
 * pack views are linked through the banner and the details controller.
 */
#include "content/menus/ShopMenus.h"

#include <string>

#include "content/menus/MenuLook.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/menus/MenuController.h"
#include "game/menus/OfferBox.h"
#include "game/menus/PackPopupController.h"
#include "game/menus/StarterPack.h"
#include "game/menus/shop/BuyMoneyPopupController.h"
#include "game/menus/shop/BuyPopupController.h"
#include "game/menus/shop/CurrencyPanel.h"
#include "game/menus/shop/ShopButton.h"
#include "game/menus/shop/ShopController.h"
#include "game/menus/widgets/Button.h"
#include "game/menus/widgets/FlagToggle.h"

namespace content {

namespace colors = menu_colors;

namespace {

using Zarn::Localization::TMLocalizedLabel;

constexpr float kColliderDepth = 4.0f;
const engine::Color kCard{0.18f, 0.23f, 0.38f, 1.0f};
const engine::Color kCover{0.05f, 0.06f, 0.1f, 0.85f};
constexpr glm::vec2 kCardSize{300.0f, 120.0f};

// Like Caption, but with a fixed centre anchor: the text starts empty and the attached label fills
// it from the id.
engine::TextMesh& Text(engine::Object& parent, const std::string& name, const std::string& id,
                       const glm::vec3& at, float size, const engine::Color& color = colors::kText) {
    engine::TextMesh& text = Label(parent, name, "", at, size, color);
    TMLocalizedLabel::Attach(text, id);
    return text;
}

// A touch button whose caption the code writes (a price, a symbol): a plain text, not a localization id.
Button& CodeButton(engine::Object& parent, const std::string& name, const std::string& text,
                   const glm::vec2& at, const glm::vec2& size, engine::Component& target,
                   const std::string& method, const engine::Color& color,
                   engine::TextMesh** caption = nullptr) {
    // Same build as MenuButton except that no localized label is attached, so nothing competes
    // with the price or symbol the code writes.
    engine::Object& object = MenuNode(parent, name, {at, 0.0f});
    object.AddComponent<engine::BoxCollider>().SetSize({size, kColliderDepth});
    Plate(object, "Plate", size, {0.0f, 0.0f, 1.0f}, color);
    engine::TextMesh& label =
        Label(object, "Text", text, {0.0f, 0.0f, -0.5f}, size.y >= 90.0f ? 0.55f : 0.45f);
    // Hands the text back to callers that must keep it for later writing; callers with a fixed
    // symbol leave the argument out.
    if (caption != nullptr) *caption = &label;
    auto& button = object.AddComponent<Button>();
    button.control = &target;
    button.methodName = method;
    return button;
}

// A ribbon in a card's corner: one of the three flags over its background, or none.
FlagToggle& Ribbon(engine::Object& card, const glm::vec2& cardSize) {
    // Sets the strip just inside the card's top edge. For a card 120 high the centre is 60 - 16 =
    // 44, and the 28-unit strip covers 30 to 58. At z -1 it lies over the card's plate and texts.
    engine::Object& ribbon = MenuNode(card, "Ribbon", {0.0f, cardSize.y / 2.0f - 16.0f, -1.0f});
    auto& flag = ribbon.AddComponent<FlagToggle>();
    flag._backgroundFlag =
        &Plate(ribbon, "Background", {cardSize.x - 20.0f, 28.0f}, {0.0f, 0.0f, 0.5f}, colors::kRed);
    // The position in this list becomes the index in _Flags, so the order must agree with the
    // values FlagToggle uses to pick a flag.
    const char* ids[] = {"shop_flagDouble", "shop_flagBest", "shop_flagPopular"};
    for (int i = 0; i < 3; ++i) {
        engine::Object& label = MenuNode(ribbon, ids[i]);
        Text(label, "Text", ids[i], {}, 0.38f);
        label.SetActive(false);
        flag._Flags[static_cast<std::size_t>(i)] = &label;
    }
    // Called after the background and the three labels are stored, so the toggle has its objects
    // when it is told to show none.
    flag.SetFlag(FlagToggle::NONE);
    return flag;
}

// Common base of the currency and permanent cards. The whole card is the touch area and ShopButton
// takes the place of the plain Button, so no target or method name is set; the purchase type says
// what is being bought.
ShopButton& ProductCard(engine::Object& parent, const std::string& name, ShopManager::PurchaseType type,
                        const glm::vec2& at, const engine::Color& accent) {
    const glm::vec2 size = kCardSize;
    engine::Object& card = MenuNode(parent, name, {at, 0.0f});
    card.AddComponent<engine::BoxCollider>().SetSize({size, kColliderDepth});
    Plate(card, "Plate", size, {0.0f, 0.0f, 1.0f}, kCard);
    // The price strip fills the bottom 40 units: its centre is -60 + 20 = -40, so it reaches from
    // -60 to -20. The price text shares that centre and stays empty until the shop writes it.
    Plate(card, "Price", {size.x, 40.0f}, {0.0f, -size.y / 2.0f + 20.0f, 0.5f}, accent);
    auto& button = card.AddComponent<ShopButton>();
    button.purchaseType = type;
    button.priceText = &Label(card, "PriceText", "", {0.0f, -size.y / 2.0f + 20.0f, 0.0f}, 0.5f);
    return button;
}

// Adds an amount and a unit to a product card. The unit is an object of its own, so ShopButton can
// move it apart from the amount.
ShopButton& CurrencyCard(engine::Object& parent, const std::string& name, ShopManager::PurchaseType type,
                         const glm::vec2& at, const engine::Color& color, const std::string& unitId) {
    ShopButton& button = ProductCard(parent, name, type, at, colors::kGreen);
    engine::Object& card = button.GetObject();
    button.purchaseText = &Label(card, "Amount", "", {-20.0f, 12.0f, 0.0f}, 0.7f, color);
    engine::Object& icon = MenuNode(card, "Icon", {95.0f, 12.0f, 0.0f});
    Text(icon, "Text", unitId, {}, 0.4f, color);
    button.Icon = &icon;
    // Shifted down a little under a ribbon.
    button.posTextFlagOnOff = {-20.0f, -20.0f};
    button.posIconFlagOnOff = {95.0f, 95.0f};
    return button;
}

void BuildShopPane(engine::Object& pane) {
    auto& shop = pane.AddComponent<ShopController>();
    engine::Object& grid = MenuNode(pane, "Products", {0.0f, -55.0f, -1.0f});
    // One row per kind, in shop-table row order: gold, cash, then the three permanent products.
    const float xs[] = {-330.0f, 0.0f, 330.0f};
    // The loop index is cast straight to the purchase type, so the first six enum values must be
    // the three gold and then the three cash products. For i = 4 the card is "Soft2", in the
    // middle column at x 0 and the lower row at y 5.
    for (int i = 0; i < 6; ++i) {
        const bool gold = i < 3;
        ShopButton& card =
            CurrencyCard(grid, (gold ? "Hard" : "Soft") + std::to_string(i % 3 + 1),
                         static_cast<ShopManager::PurchaseType>(i), {xs[i % 3], gold ? 140.0f : 5.0f},
                         gold ? colors::kHard : colors::kSoft, gold ? "shop_gold" : "shop_cash");
        shop.buttons.push_back(&card);
        // Pushed in step with the button, so the same index finds a card and its ribbon in both
        // lists. The permanent products below continue at index 6.
        shop._Flags.push_back(&Ribbon(card.GetObject(), kCardSize));
    }
    // The last three members are references to fields of the shop controller, so assigning through
    // a table row writes the controller directly. The table itself is gone when the function
    // returns.
    struct Permanent {
        const char* name;
        ShopManager::PurchaseType type;
        const char* textId;
        engine::Ref<ShopButton>& button;
        engine::Ref<engine::Object>& cover;
        engine::Ref<engine::TextMesh>& text;
    };
    Permanent permanents[] = {
        {"NoAds", ShopManager::NoAds, "shop_noAds", shop.buttonNoAds, shop.blendNoAds, shop.txtNoAds},
        {"DoubleMoney", ShopManager::DoubleMoney, "shop_doubleCash", shop.buttonDoubleMoney,
         shop.blendDoubleMoney, shop.txtDouble},
        {"DoubleMoneyNoAds", ShopManager::DoubleMoneyNoAds, "shop_noAdsDoubleCash",
         shop.buttonNoAdsDoubleMoney, shop.blendNoAdsDoubleMoney, shop.txtNoAdsDouble},
    };
    for (int i = 0; i < 3; ++i) {
        Permanent& p = permanents[i];
        ShopButton& button = ProductCard(grid, p.name, p.type, {xs[i], -130.0f}, colors::kAccent);
        engine::Object& card = button.GetObject();
        Text(card, "Name", p.textId, {0.0f, 5.0f, 0.0f}, 0.42f, colors::kAccent);
        // The sold cover at z -2 lies in front of the ribbon at -1, so a bought product hides its
        // ribbon as well. It starts switched off.
        engine::Object& cover = MenuNode(card, "Sold", {0.0f, 0.0f, -2.0f});
        Plate(cover, "Dim", kCardSize, {}, kCover);
        p.text = &Label(cover, "Text", "", {0.0f, 0.0f, -0.5f}, 0.7f, colors::kRed);
        cover.SetActive(false);
        p.button = &button;
        p.cover = &cover;
        shop.buttons.push_back(&button);
        shop._Flags.push_back(&Ribbon(card, kCardSize));
    }
}

// Gives the hub's top bar its currency panel over the texts the bar already shows.
void WireCurrencyPanel(MenuController& hub) {
    // The panel takes over the texts the hub holds at this moment, so the bar's texts must be
    // built and stored before this runs.
    engine::Object* bar = hub._CurrencyPanel.Get();
    if (bar == nullptr) return;
    auto& panel = bar->AddComponent<CurrencyPanel>();
    panel._SoftText = hub.softText;
    panel._HardText = hub.hardText;
    panel._Fuel = hub.fuelText;
    // The fuel group is optional: without a child of that name the panel keeps its default
    // reference.
    if (engine::Transform* fuel = bar->GetTransform().Find("FuelGroup")) panel.fuelGroup = &fuel->GetObject();
}

// Two currency icons, shown one at a time by MoneyPopup::SetCurrency.
void CurrencyIcons(MoneyPopup& popup, engine::Object& parent, const glm::vec3& at) {
    // Both icons stand at the same point, so they would overlap if shown together. They are listed
    // soft first, then hard, and DisableCurrency comes last because it needs the list.
    engine::Object& soft = MenuNode(parent, "SoftIcon", at);
    Label(soft, "Text", "$", {}, 0.8f, colors::kSoft);
    engine::Object& hard = MenuNode(parent, "HardIcon", at);
    Text(hard, "Text", "shop_gold", {}, 0.45f, colors::kHard);
    popup._Currencies = {&soft, &hard};
    popup.DisableCurrency();
}

// Completes the popup that BuildPopups left with its two buttons. Running it twice would add a
// second controller and a second set of texts.
void BuildConfirmation(MenuController& hub) {
    engine::Object* popup = hub.popupBuy.Get();
    if (popup == nullptr) return;
    auto& controller = popup->AddComponent<BuyPopupController>();
    controller.buyText = &Label(*popup, "Caption", "", {0.0f, 70.0f, 0.0f}, 0.5f);
    // The controller takes a list of price texts; this popup gives it one, with the currency icon
    // placed to the right of it.
    controller.pricesTexts = {&Label(*popup, "Price", "", {-20.0f, 5.0f, 0.0f}, 0.8f, colors::kAccent)};
    CurrencyIcons(controller, *popup, {90.0f, 5.0f, 0.0f});
}

// Builds one of the two offer cards and stores its parts in the matching controller fields. A k of
// 1 fills the first set and any other value the second, so calling it twice with the same k would
// overwrite one set and leave the other empty.
void Offer(engine::Object& popup, BuyMoneyPopupController& controller, int k, float x) {
    engine::Object& card = MenuNode(popup, "Offer" + std::to_string(k), {x, 40.0f, -1.0f});
    Plate(card, "Plate", {300.0f, 170.0f}, {0.0f, 0.0f, 1.0f}, kCard);
    engine::TextMesh& reward = Label(card, "Reward", "", {0.0f, 40.0f, 0.0f}, 0.6f);
    engine::Object& icon = MenuNode(card, "Icon", {0.0f, -5.0f, 0.0f});
    auto& sprite = icon.AddComponent<engine::SpriteRenderer>();
    // Filled by CodeButton through the pointer argument, so it is valid only after that call.
    engine::TextMesh* price = nullptr;
    CodeButton(card, "Buy", "", {0.0f, -55.0f}, {240.0f, 56.0f}, controller, k == 1 ? "Buy1st" : "Buy2nd",
               colors::kGreen, &price);
    FlagToggle& flag = Ribbon(card, {300.0f, 170.0f});
    if (k == 1) {
        controller.reward1 = &reward;
        controller.price1 = price;
        controller._Flag1 = &flag;
        controller.currencySpriteRenderers[0] = &sprite;
    } else {
        controller.reward2 = &reward;
        controller.price2 = price;
        controller._Flag2 = &flag;
        controller.currencySpriteRenderers[1] = &sprite;
    }
}

void BuildBuyMoney(MenuController& hub) {
    engine::Object* popup = hub.buyMoneyPopupController.Get();
    if (popup == nullptr) return;
    auto& controller = popup->AddComponent<BuyMoneyPopupController>();
    // The shortfall and refill descriptions share one place, so one must be off while the other
    // shows; the popup starts with the shortfall.
    engine::Object& description = MenuNode(*popup, "Description", {0.0f, 150.0f, 0.0f});
    engine::TextMesh& text = Label(description, "Text", "", {}, 0.5f);
    // The "0" is a starting argument for the localized text, to be replaced by the real amount
    // when the popup is used.
    controller.description = &TMLocalizedLabel::Attach(text, "shop_shortfall", {"0"});
    controller.descriptionMoney1 = &description;
    engine::Object& refill = MenuNode(*popup, "RefillDescription", {0.0f, 150.0f, 0.0f});
    Text(refill, "Text", "shop_refillGas", {}, 0.55f, colors::kAccent);
    controller.descriptionMoney3 = &refill;
    refill.SetActive(false);
    Offer(*popup, controller, 1, -170.0f);
    Offer(*popup, controller, 2, 170.0f);
    // Sprite names by case, two in each list to match the two offer cards. The refill case has a
    // different icon for each card; the other two repeat theirs.
    controller.spritesSoft = {"icon_cash", "icon_cash"};
    controller.spritesHard = {"icon_gold", "icon_gold"};
    controller.spriteRefill = {"icon_fuel", "icon_video"};
    CurrencyIcons(controller, *popup, {0.0f, 115.0f, 0.0f});
}

// One line of a pack's contents: an icon object (shown when the pack has it) with its text.
engine::TextMesh& PackLine(engine::Object& parent, const std::string& name, const std::string& captionId,
                           float y, engine::Ref<engine::Object>& icon, const engine::Color& color) {
    // The line object itself is handed out as the icon, so hiding it takes the caption and the
    // amount away together.
    engine::Object& line = MenuNode(parent, name, {0.0f, y, 0.0f});
    Text(line, "Caption", captionId, {-40.0f, 0.0f, 0.0f}, 0.38f, color);
    icon = &line;
    return Label(line, "Amount", "", {70.0f, 0.0f, 0.0f}, 0.45f, color);
}

void BuildStarterPack(engine::Object& root, MenuController& hub) {
    engine::Object* mainPane = hub.paneMainMenu.Get();
    if (mainPane == nullptr) return;
    // The banner waits off screen on the left and slides to its place while a pack is offered.
    engine::Object& target = MenuNode(*mainPane, "StarterPackTarget", {-500.0f, 40.0f, -2.0f});
    engine::Object& holder = MenuNode(*mainPane, "StarterPackHolder", {-900.0f, 40.0f, -2.0f});
    engine::Object& bannerObject = MenuNode(holder, "StarterPack");
    auto& banner = bannerObject.AddComponent<StarterPack>();
    banner.targetPos = &target;
    Plate(bannerObject, "Plate", {250.0f, 210.0f}, {0.0f, 0.0f, 1.0f}, kCard);
    Text(bannerObject, "Title", "pack_title", {0.0f, 82.0f, 0.0f}, 0.45f, colors::kAccent);
    banner._Timer = &Label(bannerObject, "Timer", "", {0.0f, 54.0f, 0.0f}, 0.38f);
    banner._LivesAmount =
        &PackLine(bannerObject, "Lives", "shop_lives", 22.0f, banner._ExtraLife, colors::kText);
    banner._CashAmount =
        &PackLine(bannerObject, "Cash", "shop_cash", -4.0f, banner._ExtraCash, colors::kSoft);
    // PackLine needs somewhere to store the line, but the banner is given just the gold amount, so
    // this reference is dropped at the end of the function. The line stays in the object tree.
    engine::Ref<engine::Object> hardLine;
    banner._CashAmountHard = &PackLine(bannerObject, "Gold", "shop_gold", -30.0f, hardLine, colors::kHard);
    engine::TextMesh* bannerPrice = nullptr;
    CodeButton(bannerObject, "Buy", "", {0.0f, -75.0f}, {200.0f, 48.0f}, banner, "TryBuying", colors::kGreen,
               &bannerPrice);
    banner._Price = bannerPrice;

    // At -36 the details stand in front of the purchase popups at -32, whose plane their blocker
    // at -33 also covers, and behind the received reward at -38.
    engine::Object& popup = MenuNode(root, "PackPopup", {0.0f, 0.0f, kPopupDepth - 6.0f});
    TouchBlocker(popup, colors::kDim);
    Plate(popup, "Panel", {560.0f, 360.0f}, {0.0f, 0.0f, 2.0f}, {0.16f, 0.2f, 0.32f, 1.0f});
    auto& details = popup.AddComponent<PackPopupController>();
    // The details refer to the banner's StarterPack, so the banner has to be built before this
    // popup.
    details._StarterPack = &banner;
    Text(popup, "Title", "pack_title", {0.0f, 140.0f, 0.0f}, 0.6f, colors::kAccent);
    details._LifeAmount = &PackLine(popup, "Lives", "shop_lives", 70.0f, details._ExtraLife, colors::kText);
    engine::Ref<engine::Object> cashLine, goldLine;
    details._CashAmount = &PackLine(popup, "Cash", "shop_cash", 30.0f, cashLine, colors::kSoft);
    details._CashAmountHard = &PackLine(popup, "Gold", "shop_gold", -10.0f, goldLine, colors::kHard);
    engine::TextMesh* popupPrice = nullptr;
    CodeButton(popup, "Buy", "", {-120.0f, -120.0f}, {220.0f, 70.0f}, details, "Buy", colors::kGreen,
               &popupPrice);
    details._Price = popupPrice;
    CodeButton(popup, "Close", "X", {200.0f, 140.0f}, {60.0f, 60.0f}, details, "Hide", colors::kRed);
    // Switched off once fully wired. The hub gets no pointer to this popup; it is opened through
    // the badge's button, which calls Show on the controller of the inactive object.
    popup.SetActive(false);

    // The badge beside the hub's buttons: the offer's countdown; a tap opens the details.
    engine::Object& badge = MenuNode(*mainPane, "OfferBox", {500.0f, 40.0f, -2.0f});
    auto& box = badge.AddComponent<OfferBox>();
    // The visible parts hang under a container while OfferBox sits on the badge, so the box can
    // hide them without switching itself off.
    engine::Object& container = MenuNode(badge, "Container");
    CodeButton(container, "Open", "", {0.0f, 0.0f}, {200.0f, 110.0f}, details, "Show", colors::kAccent);
    // The button's own caption is empty. Title and timer lie over its plate at z -1, in two lines
    // at y 22 and -18.
    Text(container, "Title", "pack_title", {0.0f, 22.0f, -1.0f}, 0.38f);
    box._Timer = &Label(container, "Timer", "", {0.0f, -18.0f, -1.0f}, 0.42f);
    box._Container = &container;
    hub.specialOffer = &badge;
}

}  // namespace

// Call it after the panes, the top bar and BuildPopups have filled the hub's pointers. The steps
// do not depend on one another, so a missing pane or popup leaves out its own part and the rest is
// still built.
void BuildShop(engine::Object& root, MenuController& hub) {
    if (engine::Object* pane = hub.paneShop.Get()) BuildShopPane(*pane);
    WireCurrencyPanel(hub);
    BuildConfirmation(hub);
    BuildBuyMoney(hub);
    BuildStarterPack(root, hub);
}

}  // namespace content
