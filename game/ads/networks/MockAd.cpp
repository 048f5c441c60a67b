/*
 * Each frame the page draws itself and turns a press, or the headless timeout, into one result for
 * the setter, then destroys its own object.
 */
#include "game/ads/networks/MockAd.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/ImmediateUi.h"
#include "game/ads/networks/MockAdSetter.h"
#include "platform/adsdk/AdPage.h"

namespace Zarn::Ads {

void MockAd::Answer(bool result) {
    if (answered) return;
    // Set before the setter hears of it, so a repeated call returns above and the ad is closed
    // once.
    answered = true;
    if (setter) setter->AdClosed(adId, result);
    engine::Destroy(&GetObject());
}

void MockAd::Update() {
    if (answered) return;
    shownSeconds += engine::Time::UnscaledDeltaTime();
    engine::ImmediateUi& ui = engine::ImmediateUi::Current();
    ui.Begin(WindowTitle);
    if (isRewarded) {
        ui.Label(RewardedLabel(adId));
        const bool success = ui.Button("Success");
        const bool failure = ui.Button("Failure");
        if (success)
            Answer(true);
        else if (failure)
            Answer(false);
    } else if (ui.Button(InterstitialLabel(adId))) {
        Answer(true);
    }
    // Runs on the frame of a press too, so Begin keeps its End.
    ui.End();
    if (!answered && platform::adsdk::AdPage::AutoClose() && shownSeconds >= autoAnswerSeconds) Answer(true);
}

}  // namespace Zarn::Ads
