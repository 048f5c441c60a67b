/*
 * Builds one hidden, persistent canvas page and, on each Update, matches it to the ad that AdPage
 * reports as current. Update drives the rest: Show switches the page and the game's input block
 * together, then the texts, colour and countdown are refreshed, and last the new presses are
 * tested with HitsClose. A hit only asks AdPage to close; the page disappears and input comes back
 * when an Update finds no current ad.
 */
#include "content/ads/AdPageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/CarsData.h"
#include "game/frame/Global.h"
#include "platform/adsdk/AdPage.h"

namespace content {

namespace {

using platform::adsdk::AdPage;
using Zarn::Localization::LocalizationManager;

// Anchors are fractions of the parent, and the size is added to the span between them. The zero
// default therefore fills that span exactly, while equal anchors, as for "Close", give a box of
// fixed size.
engine::Object& Element(engine::Object& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 position = {}, glm::vec2 size = {}) {
    engine::Object& child = engine::CreateObject(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    engine::RectTransform& rect = engine::RectTransform::Of(child);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return child;
}

engine::Text& Label(engine::Object& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    int size, engine::Color color) {
    engine::Text& text = Element(parent, name, anchorMin, anchorMax).AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = color;
    text.alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// Colours of the advertised items, so that pages differ at a glance.
const engine::Color kBackdrops[] = {{0.10f, 0.16f, 0.32f, 1.0f},
                                    {0.30f, 0.10f, 0.12f, 1.0f},
                                    {0.08f, 0.26f, 0.18f, 1.0f},
                                    {0.26f, 0.20f, 0.06f, 1.0f}};

}  // namespace

// A second call returns the view made by the first, because the root outlives scene loads; without
// the lookup, pages would pile up, each saving and restoring the input block.
AdPageView& AdPageView::Create() {
    if (engine::Object* existing = engine::FindObject("AdPage", true))
        if (auto* view = existing->GetComponent<AdPageView>()) return *view;
    engine::Object& root = engine::CreateObject("AdPage");
    engine::DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceSize({Width, Height});
    // Over every other interface of the game.
    canvas.sortingOrder = 10000;
    auto& view = root.AddComponent<AdPageView>();

    engine::Object& page = Element(root, "Page", {0.0f, 0.0f}, {1.0f, 1.0f});
    view.page = &page;
    // Wider than the canvas, so that screens of another shape are covered too.
    engine::Object& backdrop = Element(page, "Backdrop", {-1.0f, -1.0f}, {2.0f, 2.0f});
    view.backdrop = &backdrop.AddComponent<engine::Image>();
    engine::Object& card = Element(page, "Card", {0.2f, 0.25f}, {0.8f, 0.75f});
    card.AddComponent<engine::Image>().color = {0.95f, 0.95f, 0.92f, 1.0f};
    view.network = &Label(page, "Network", {0.0f, 0.88f}, {0.6f, 0.98f}, 26, {0.85f, 0.85f, 0.85f, 1.0f});
    view.headline = &Label(card, "Headline", {0.0f, 0.62f}, {1.0f, 0.95f}, 44, {0.12f, 0.12f, 0.16f, 1.0f});
    view.offer = &Label(card, "Offer", {0.0f, 0.1f}, {1.0f, 0.55f}, 34, {0.80f, 0.30f, 0.05f, 1.0f});
    view.countdown = &Label(page, "Countdown", {0.25f, 0.04f}, {0.75f, 0.16f}, 30, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::Object& close =
        Element(page, "Close", {1.0f, 1.0f}, {1.0f, 1.0f},
                {-CloseSize * 0.5f - 16.0f, -CloseSize * 0.5f - 16.0f}, {CloseSize, CloseSize});
    close.AddComponent<engine::Image>().color = {0.05f, 0.05f, 0.05f, 0.85f};
    engine::Text& cross = Label(close, "Cross", {0.0f, 0.0f}, {1.0f, 1.0f}, 56, {1.0f, 1.0f, 1.0f, 1.0f});
    cross.text = "X";
    view.closeControl = &close;
    // Only the child is switched off. The root carries this component and stays active, so that
    // Update can run and notice the next ad.
    page.SetActive(false);
    return view;
}

// Turns screen pixels into canvas units before comparing. On a 1920 x 1080 screen the scale is
// 1.5, so the control's canvas range of 1168 to 1264 across and 608 to 704 up covers pixels 1752
// to 1896 and 912 to 1056.
bool AdPageView::HitsClose(float x, float y) {
    // The canvas fits the screen keeping its shape, centred, as the renderer draws it.
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The smaller ratio lets the whole canvas fit, and the rest becomes equal borders. At 1600 x
    // 1200 the scale is 1.25, the canvas is 900 pixels high and bottom is 150.
    const float scale = std::min(w / Width, h / Height);
    const float left = (w - Width * scale) * 0.5f;
    const float bottom = (h - Height * scale) * 0.5f;
    const float cx = (x - left) / scale;
    const float cy = (y - bottom) / scale;
    // Has to equal the 16 units in the position Create gives "Close", or the touch area drifts
    // away from the drawn square.
    const float margin = 16.0f;
    return cx >= Width - margin - CloseSize && cx <= Width - margin && cy >= Height - margin - CloseSize &&
           cy <= Height - margin;
}

std::string AdPageView::OfferText(int creative) {
    const CarsData* catalogue = CarsData::instance.Get();
    // Even creatives name a car, so half the number steps through the catalogue and wraps: with 4
    // cars, creative 6 gives index 3 and creative 8 index 0. Without a catalogue or cars, an even
    // creative falls through to the no-ads offer below.
    if (creative % 2 == 0 && catalogue && !catalogue->cars.empty()) {
        const auto& car = catalogue->cars[static_cast<std::size_t>(creative / 2) % catalogue->cars.size()];
        return LocalizationManager::GetText("adpage_car_offer", {car->displayName});
    }
    return LocalizationManager::GetText(creative % 4 == 1 ? "adpage_pack_offer" : "adpage_noads_offer");
}

void AdPageView::Show(bool show) {
    // Update calls this every frame, so only a change may pass. Otherwise the second frame of an
    // ad would save the block set by the first, and closing would leave the game without input.
    if (show == shown) return;
    shown = show;
    if (engine::Object* object = page.Get()) object->SetActive(show);
    // The game under the page takes no touches; what it had before comes back with the close.
    if (show) {
        inputWasBlocked = Global::disableInput;
        Global::disableInput = true;
    } else {
        Global::disableInput = inputWasBlocked;
    }
}

void AdPageView::Update() {
    const AdPage::Info* ad = AdPage::Current();
    // Has to come before the early return, since a null ad is what hides the page and gives the
    // input back.
    Show(ad != nullptr);
    if (!ad) return;
    const bool rewarded = ad->format == AdPage::Format::Rewarded;
    if (engine::Text* text = network.Get()) text->text = ad->network + " · " + ad->adUnit;
    if (engine::Text* text = headline.Get())
        text->text = LocalizationManager::GetText(rewarded ? "adpage_rewarded" : "adpage_interstitial");
    if (engine::Text* text = offer.Get()) text->text = OfferText(ad->creative);
    if (engine::Image* image = backdrop.Get()) image->color = kBackdrops[ad->creative % 4];
    const double elapsed = AdPage::Elapsed();
    // Rounded up, so a started second still counts: 4.2 seconds into a 5 second wait shows 1, and
    // the number reaches 0 only when the wait is over.
    const int untilClose = static_cast<int>(std::ceil(ad->closeAfterSeconds - elapsed));
    const int untilReward = static_cast<int>(std::ceil(ad->lengthSeconds - elapsed));
    if (engine::Text* text = countdown.Get()) {
        // The wait for closing takes precedence over the wait for the reward. A rewarded ad
        // closable after 5 seconds and 30 long shows the reward countdown at 12.5 seconds, with 18
        // left.
        if (untilClose > 0)
            text->text = LocalizationManager::GetText("adpage_close_in", {std::to_string(untilClose)});
        else if (rewarded && untilReward > 0)
            text->text = LocalizationManager::GetText("adpage_reward_in", {std::to_string(untilReward)});
        else
            text->text = LocalizationManager::GetText(rewarded ? "adpage_reward_earned" : "adpage_close");
    }
    if (engine::Object* close = closeControl.Get()) close->SetActive(AdPage::CanClose());
    // The same condition that shows the control also gates the presses, so a press on the corner
    // does nothing while the control is hidden.
    if (!AdPage::CanClose()) return;
    bool pressed = false;
    if (engine::Input::GetMouseButtonDown(0)) {
        const glm::vec3 mouse = engine::Input::MousePosition();
        pressed = HitsClose(mouse.x, mouse.y);
    }
    // Mouse and touches feed one flag, so a press reported both ways in a frame closes the ad
    // once. Only touches that began this frame count; a finger already resting there does not.
    for (const engine::Touch& touch : engine::Input::Touches())
        pressed = pressed ||
                  (touch.phase == engine::TouchPhase::Began && HitsClose(touch.position.x, touch.position.y));
    if (pressed) AdPage::Close();
}

}  // namespace content
