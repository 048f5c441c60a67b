/*
 * Connects the game to the ad facade. Init gathers the plugin parameters into one record, starts
 * the base with it and subscribes to the reward event. When a rewarded video earns its reward, the
 * handler either leaves payment to the window that asked for it or pays through PayReward and, in
 * the hub, shows a popup with the amount. The amounts come from the TSV tables, and the fuel state
 * in Global decides between hard currency and fuel.
 */
#include "game/ads/game/AdManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/TextMesh.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/ads/AgeTagManager.h"
#include "game/core/NetworkState.h"
#include "game/data/ConfigurationManager.h"
#include "game/data/ParameterManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/menus/widgets/OneButtonPopupController.h"

using Zarn::Ads::AdParameters;
using Zarn::ProjectPluginParameters::ParameterManager;

void AdManager::Init() {
    // A second call must not start the base again or add a second reward subscription.
    if (initialized) return;
    const ParameterManager& parameters = ParameterManager::Instance();
    // A parameter the platform's resource lacks reads as "" (and is logged): that placement shows nothing,
    // and start-up goes on.
    appID = parameters.Get("ads_admob_app_id");
    entryInterstitialAdUnitId = parameters.Get("ads_admob_fs_entry");
    ingameInterstitialAdUnitId = parameters.Get("ads_admob_fs_ingame");
    ageTagConfigUrl = parameters.Get("url_ad_tag_config");
    applicationContentRating = parameters.Get("esrb");

    AdParameters p;
    p.appId = appID;
    p.entryInterstitialAdUnitId = entryInterstitialAdUnitId;
    p.ingameInterstitialAdUnitId = ingameInterstitialAdUnitId;
    p.rewardedVideoAdUnitId = AdParameters::LoadRewardedVideoAdUnitIds();
    // The banner ids come from the object's own fields, not from the plugin parameters read above.
    p.phoneBannerAdUnitId = phoneBannerAdUnitId;
    p.tabletBannerAdUnitId = tabletBannerAdUnitId;
    p.ageTagConfigUrl = ageTagConfigUrl;
    p.applicationContentRating = applicationContentRating;
    // Both callbacks are static functions, so the record holds no pointer to this object.
    p.isConnected = &AdManager::IsNetConnected;
    p.ageTagFinished = &AdManager::AgeTagFinished;
    AdManagerBase::Init(std::move(p));
    // Subscribed under `this`, the same key OnDestroy uses to remove it; the lambda captures the
    // object and must not outlive it.
    RewardedVideoReceivedRewardEvent.Subscribe(
        this, [this](const std::string& id) { onRewardVideoReceivedReward(id); });
    initialized = true;
}

void AdManager::OnDestroy() {
    RewardedVideoReceivedRewardEvent.Unsubscribe(this);
    AdManagerBase::OnDestroy();
}

// Credits the reward and reports its kind and amount for the popup. Unlimited fuel is tested
// first, then whether fuel is switched off in the configuration; both pay hard currency. Only then
// does the slider's mode choose. Without the tables nothing is credited.
AdManager::Payout AdManager::PayReward() {
    const TSVManager* tables = TSVManager::instance.Get();
    if (!tables) return {};
    // The slider's table has one row per fuel amount; a tank larger than the table reads its last row.
    auto sliderRow = [tables](int fuel) {
        // With 5 rows a fuel of 9 reads row 4. The inner max keeps the upper bound at 0 for an
        // empty table, since clamp needs bounds in order.
        return std::clamp(fuel, 0, std::max(tables->AdSliderCount() - 1, 0));
    };
    auto hard = [](int amount) {
        // The shop takes the credit when it exists; otherwise the currency store is credited
        // directly.
        if (ShopManager* shop = ShopManager::instance.Get())
            shop->CreditBalance(amount, ShopManager::hard);
        else
            VirtualCurrencyManager::CreditBalance(ShopManager::Currency(ShopManager::hard), amount);
        return Payout{true, amount};
    };
    auto fuel = [](int amount) {
        // The payout is the measured change of the tank, not the amount passed in: a tank that
        // goes from 3 to 5 reports 2.
        const int before = Global::CurrentFuel();
        Global::SetFuel(amount);
        return Payout{false, Global::CurrentFuel() - before};
    };
    const int current = Global::CurrentFuel();
    // The row is that of the tank's full size here, not of the current fuel as in the slider cases
    // below.
    if (Global::isUnlimited()) return hard(tables->BonusHard(sliderRow(Global::MaxGasSize())));
    if (!ConfigurationManager::Instancce().configuration.fuelAvailable)
        return hard(tables->BonusHard(sliderRow(current)));
    switch (Global::ShowAdSliderGasOrHard()) {
        case 1:
            return hard(tables->BonusHard(sliderRow(current)));
        case 2: {
            // The refill popup advertises the video's fuel of the tank level the player has.
            const int level =
                std::clamp(Global::FuelCapacity(), 0, std::max(tables->GasUpdateCount() - 1, 0));
            return fuel(tables->GasVideo(level));
        }
        default:
            return fuel(tables->BonusGas(sliderRow(current)));
    }
}

void AdManager::onRewardVideoReceivedReward(const std::string&) {
    // A window that showed the video for its own reward (double cash, revive) pays it itself.
    if (Global::flag_skip_bonus) {
        // Cleared at once, so the flag skips one reward and the next is paid here again.
        Global::flag_skip_bonus = false;
        return;
    }
    Global::disableInput = false;
    // Paid before the hub is looked for, so the reward is credited even where no popup can be
    // shown.
    const Payout payout = PayReward();
    MenuController* hub = MenuController::instance;
    // The popup needs both a live menu controller and the scene with build index 1 as the active
    // one.
    if (!hub || engine::Engine::Current().Scenes().ActiveScene().buildIndex != 1) {
        Global::isNotShowingAdsRewardPopup = false;
        return;
    }
    hub->UpdateMoney();
    using Zarn::Localization::LocalizationManager;
    const std::string text = LocalizationManager::GetText("adSlider_received") + " " +
                             std::to_string(payout.amount) + " " +
                             LocalizationManager::GetText(payout.hard ? "received_hard" : "received_gas");
    // The text is set before the popup is activated, so it never appears with an older message.
    if (OneButtonPopupController* popup = hub->receivedRewardPopup.Get())
        if (engine::TextMesh* message = popup->text.Get()) message->text = text;
    if (engine::Object* popup = hub->popupReceivedReward.Get()) popup->SetActive(true);
}

bool AdManager::AdsEnabled() const {
    return Global::CanShowAds();
}

bool AdManager::IsRewardedVideoCached() {
    return IsRewardedVideoReady(1);
}

bool AdManager::TryShowRewardedVideo() {
    // Checks the same slot it then shows; false tells the caller that no video was started.
    if (!IsRewardedVideoReady(1)) return false;
    ShowRewardedVideo(1);
    return true;
}

bool AdManager::AgeTagFinished() {
    // GetAge returns -1 until an age is stored, so the gate counts as finished once there is one.
    return Zarn::Ads::AgeTagManager::GetAge() != -1;
}

bool AdManager::IsNetConnected() {
    return Zarn::Networking::NetworkState::IsConnected();
}
