/*
 * Moves one window through its main, feedback and thanks panels. A high rating goes straight to
 * thanks, feedback gets there a second after sending, and both leave a pending-reward mark in the
 * preferences that ClaimClick turns into currency. The mark outlives the window, so an unclaimed
 * reward can be offered again later in the shop.
 */
#include "game/services/rater/RaterWindowNew.h"

#include "engine/input/Input.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/core/SharePlugin.h"
#include "game/frame/Global.h"
#include "game/menus/ShopManager.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/services/FieldUI.h"
#include "game/services/rater/StandardRater.h"
#include "platform/prefs/Prefs.h"

namespace {

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

}  // namespace

// Each opening starts at the main panel and takes the reward amounts at that moment; ClaimClick
// pays these same numbers, even if a new configuration arrives while the window is open.
void RaterWindowNew::OnEnable() {
    Global::raterWindowActive = true;
    SetActive(main, true);
    SetActive(feedback, false);
    SetActive(thanks, false);
    hard = StandardRater::Instance().RateRewardHard();
    soft = StandardRater::Instance().RateRewardSoft();
    for (const auto& text : hardText)
        if (text) text->text = FieldUI::Grouped(hard);
    for (const auto& text : softText)
        if (text) text->text = FieldUI::Grouped(soft);
    for (auto* label : GetObject().GetComponentsInChildren<Zarn::Localization::TMLocalizedLabel>(true))
        label->Refresh();
}

void RaterWindowNew::OnDisable() {
    Global::raterWindowActive = false;
}

void RaterWindowNew::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) RateLater();
}

// Thanks is tested first, so it wins if several panels are active; a hidden window gives an empty
// text.
std::string RaterWindowNew::Panel() const {
    if (!GetObject().ActiveInHierarchy()) return "";
    if (thanks && thanks->ActiveSelf()) return "thanks";
    if (feedback && feedback->ActiveSelf()) return "feedback";
    return "main";
}

void RaterWindowNew::RateHighClick() {
    StandardRater::Instance().HighAction();
    SetActive(main, false);
    SetActive(feedback, false);
    ShopThanks();
}

void RaterWindowNew::FeedbackClick() {
    SetActive(main, false);
    SetActive(feedback, true);
}

void RaterWindowNew::SendClick() {
    const std::string body = message ? message->GetText() : std::string();
    // The recipient is a checked plain address and the texts travel percent-encoded: nothing of them reaches
    // a shell.
    Zarn::SharePlugin::Share(StandardRater::Instance().RaterFeedbackMail(), FeedbackSubject, body, "", true);
    // Scheduled by name, so ShowThank has to stay in the table below.
    Invoke("ShowThank", 1.0f);
}

void RaterWindowNew::ShowThank() {
    StandardRater::Instance().HighActionWithoutRedirection();
    SetActive(main, false);
    SetActive(feedback, false);
    ShopThanks();
}

void RaterWindowNew::ShopThanks() {
    // Written before the panel shows, so closing the window at this point keeps the reward
    // pending.
    platform::Prefs::Current().SetInt(OfferPrefsKey, 1);
    SetActive(main, false);
    SetActive(feedback, false);
    SetActive(thanks, true);
}

void RaterWindowNew::ClaimClick() {
    platform::Prefs& prefs = platform::Prefs::Current();
    // Only a reward that is waiting is paid, and only once: a second tap finds nothing pending.
    if (prefs.GetInt(OfferPrefsKey, 0) == 1) {
        // Cleared before crediting, and also when both amounts are 0, in which case the claim ends
        // with nothing paid.
        prefs.SetInt(OfferPrefsKey, 0);
        if (soft > 0) VirtualCurrencyManager::CreditBalance(ShopManager::Currency(ShopManager::soft), soft);
        if (hard > 0) VirtualCurrencyManager::CreditBalance(ShopManager::Currency(ShopManager::hard), hard);
    }
    Close();
}

void RaterWindowNew::RateLater() {
    // Escape leads here from the thanks panel too; the mark in the preferences then stays 1 and
    // the offer remains open.
    StandardRater::Instance().NoAction();
    Close();
}

void RaterWindowNew::Close() {
    Global::raterWindowActive = false;
    GetObject().SetActive(false);
}

const engine::MethodTable& RaterWindowNew::Methods() const {
    static const auto table = engine::MethodTable::Of<RaterWindowNew>({
        {"RateHighClick", &RaterWindowNew::RateHighClick},
        {"FeedbackClick", &RaterWindowNew::FeedbackClick},
        {"SendClick", &RaterWindowNew::SendClick},
        {"ClaimClick", &RaterWindowNew::ClaimClick},
        {"RateLater", &RaterWindowNew::RateLater},
        {"ShowThank", &RaterWindowNew::ShowThank},
        {"ShopThanks", &RaterWindowNew::ShopThanks},
    });
    return table;
}
