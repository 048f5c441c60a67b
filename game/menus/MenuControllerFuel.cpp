// The hub's fuel refill timer and the free-reward slider.
#include <algorithm>

#include "engine/core/Engine.h"
#include "game/ads/game/AdManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/menus/FuelRefill.h"
#include "game/menus/GasTimerSlider.h"
#include "game/menus/MenuController.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// HasCurrent is tested first so Current is not asked for when no engine is running. Build index 1
// counts as the menu; SliderRoutine ends as soon as this turns false.
bool InMainMenu() {
    return engine::Engine::HasCurrent() && engine::Engine::Current().Scenes().ActiveScene().buildIndex == 1;
}

}  // namespace

// With unlimited fuel, or before the tables exist, no timer starts. Otherwise the tick is
// scheduled even when the tank is full; only the slide-in depends on fuel being below MaxGasSize.
void MenuController::TimerStart() {
    if (!TSVManager::instance || Global::isUnlimited()) return;
    if (Global::CurrentFuel() < Global::MaxGasSize()) TimerSlideIn();
    // Scheduled by name, so the string must match the one TimerStop cancels. The first tick comes
    // after one second.
    InvokeRepeating("RefillTimer", 1.0f, 1.0f);
}

void MenuController::TimerSlideIn() {
    if (GasTimerSlider* slider = timerGasMainMenu.Get()) {
        slider->GetObject().SetActive(true);
        slider->SlideIn(1.0f);
    }
}

void MenuController::TimerSlideOut() {
    if (GasTimerSlider* slider = timerGasMainMenu.Get()) slider->SlideOut(1.0f);
}

void MenuController::TimerStop() {
    CancelInvoke("RefillTimer");
    platform::Prefs::Current().SetString(Keys::lastRefillTime, "");
}

void MenuController::RefillTimer() {
    const TSVManager* tables = TSVManager::instance.Get();
    if (!tables) return;
    platform::Prefs& prefs = platform::Prefs::Current();
    // The step is worked out from the stored capacity, the stored time and the present time, and
    // its three results are handled separately: a time to store, a refill, or a countdown to show.
    const FuelRefill::Step step =
        FuelRefill::Next(*tables, prefs.GetInt(Keys::fuelCapacity, 0),
                         prefs.GetString(Keys::lastRefillTime, ""), DateTimeText::Now());
    // Stored before SetFuel on purpose: when the tank fills, SetFuel clears this key, and writing
    // it afterwards would bring the old time back.
    if (!step.storeTime.empty()) prefs.SetString(Keys::lastRefillTime, step.storeTime);
    if (step.refilled) {
        // SetFuel stops the timer (and forgets the time) when the tank becomes full.
        Global::SetFuel(step.fuel);
        UpdateMoney();
        return;
    }
    if (step.countdown.empty()) return;
    // The gas pane's text is written only while that pane is visible; the other timer text gets
    // each countdown.
    if (engine::TextMesh* text = gasTimer.Get(); text && paneGas && paneGas->ActiveInHierarchy())
        text->text = step.countdown;
    if (engine::TextMesh* text = fuelTimerText.Get()) text->text = step.countdown;
}

void MenuController::ShowFreePremiumSlider() {
    const engine::Object* panel = _CurrencyPanel.Get();
    if (!panel || !panel->ActiveInHierarchy() || !RewardedVideoReady()) return;
    if (engine::Object* slider = sliderAdPremium.Get()) slider->SetActive(true);
    const int reward = SliderReward();
    if (reward < 0) return;
    if (engine::Object* gas = sliderGasIcon.Get()) gas->SetActive(reward == 0);
    if (engine::Object* hard = sliderHardIcon.Get()) hard->SetActive(reward == 1);
    // Kept for AdSliderClicked, which does nothing while this is still -1.
    shownSliderReward = reward;
    Global::SetShowAdSliderGasOrHard(reward);
}

// Fuel wins over hard currency: if both BonusGas and BonusHard are non-zero for the current fuel,
// the result is 0. Unlimited fuel gives 1 before the tables are even looked up, since a fuel
// reward would be pointless.
int MenuController::SliderReward() {
    if (Global::isUnlimited()) return 1;
    const TSVManager* tables = TSVManager::instance.Get();
    if (!tables) return -1;
    const int fuel = Global::CurrentFuel();
    if (tables->BonusGas(fuel) != 0) return 0;
    if (tables->BonusHard(fuel) != 0) return 1;
    return -1;
}

bool MenuController::RewardedVideoReady() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->IsRewardedVideoCached();
}

void MenuController::AdSliderClicked() {
    // A ready video also means AdManager::Instance() is not null, which the unchecked call below
    // relies on.
    if (!RewardedVideoReady() || shownSliderReward < 0) return;
    Global::SetShowAdSliderGasOrHard(shownSliderReward);
    AdManager::Instance()->TryShowRewardedVideo();
    Global::disableInput = true;
    if (engine::Object* slider = sliderAdPremium.Get()) slider->SetActive(false);
}

void MenuController::HideFreePremiumSlider() {
    if (engine::Object* slider = sliderAdPremium.Get()) slider->SetActive(false);
}

// Bypasses the ad, panel and reward checks and leaves the icons and shownSliderReward as they
// were.
void MenuController::TestShowFreePremiumSlider() {
    if (engine::Object* slider = sliderAdPremium.Get()) slider->SetActive(true);
}

// Checks at once on start, then once a second, so a video that becomes ready later still brings
// the slider up.
engine::Routine MenuController::SliderRoutine() {
    while (InMainMenu()) {
        ShowFreePremiumSlider();
        engine::WaitSeconds second{1.0f};
        co_await second;
    }
}
