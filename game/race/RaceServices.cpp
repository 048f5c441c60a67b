#include "game/race/RaceServices.h"

#include <string>

#include "game/ads/game/AdManager.h"
#include "game/menus/ShopManager.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/services/GPSManager.h"

namespace {

// Any value but 1 counts as soft, so an unknown currency is not rejected.
ShopManager::CurrencyType Type(int currency) {
    return currency == 1 ? ShopManager::hard : ShopManager::soft;
}

AdManager* Ads() {
    return AdManager::Instance();
}

}  // namespace

bool RaceServices::IsSignedIn() {
    const GPSManager* services = GPSManager::instance;
    return services && services->IsLoggedIn();
}

void RaceServices::ResetLeaderboardCache() {
    if (GPSManager* services = GPSManager::instance) services->ResetCache();
}

void RaceServices::SetLeaderboard(Global::PlayModeType mode, long long score) {
    GPSManager* services = GPSManager::instance;
    // Other modes must stop here, because the choice below would send them to the TwoWay board.
    if (!services || (mode != Global::one_line && mode != Global::two_line)) return;
    services->SetLeaderboard(mode == Global::one_line ? GPSManager::OneWay : GPSManager::TwoWay, score);
}

void RaceServices::ReportAchievements(float topSpeedKmh, int nearMisses, float nearMissesAt130,
                                      float nearMissesAt170, float nearMissesAt205, float score) {
    if (GPSManager* services = GPSManager::instance)
        services->ReportAchievements(
            {topSpeedKmh, nearMisses, nearMissesAt130, nearMissesAt170, nearMissesAt205, score});
}

bool RaceServices::RaterTryShowing() {
    return false;
}

bool RaceServices::RaterCanShow() {
    return false;
}

bool RaceServices::IsRewardedVideoCached() {
    if (StandIn().ready) return !StandIn().playing;
    AdManager* ads = Ads();
    return ads && ads->IsRewardedVideoCached();
}

void RaceServices::TryShowRewardedVideo() {
    if (StandIn().ready) {
        if (!StandIn().playing) StandIn().playing = true;
        return;
    }
    if (AdManager* ads = Ads()) ads->TryShowRewardedVideo();
}

engine::Event<const std::string&>& RaceServices::RewardedVideoReceivedRewardEvent() {
    return Zarn::Ads::AdFacade::RewardedVideoReceivedRewardEvent;
}

engine::Event<const std::string&>& RaceServices::RewardedVideoDismissedEvent() {
    return Zarn::Ads::AdFacade::RewardedVideoDismissedEvent;
}

RaceServices::VideoStandIn& RaceServices::StandIn() {
    static VideoStandIn standIn;
    return standIn;
}

void RaceServices::FinishVideo() {
    VideoStandIn& video = StandIn();
    if (!video.playing) return;
    // Cleared before the events are raised, so a handler may start the next video, and a nested
    // FinishVideo returns without raising the reward again.
    video.playing = false;
    const std::string id = "rewarded_video";
    if (video.rewards) RewardedVideoReceivedRewardEvent().Raise(id);
    RewardedVideoDismissedEvent().Raise(id);
}

void RaceServices::ShowInGameInterstitial(const std::string& trigger) {
    if (AdManager* ads = Ads()) ads->ShowInGameInterstitial(trigger);
}

int RaceServices::GetMoney(int currency) {
    if (const ShopManager* shop = ShopManager::instance.Get())
        return static_cast<int>(shop->GetMoney(Type(currency)));
    return VirtualCurrencyManager::GetCurrencyBalance(ShopManager::Currency(Type(currency)));
}

void RaceServices::CreditBalance(int amount, int currency) {
    if (ShopManager* shop = ShopManager::instance.Get()) {
        shop->CreditBalance(amount, Type(currency));
        return;
    }
    VirtualCurrencyManager::CreditBalance(ShopManager::Currency(Type(currency)), amount);
}

bool RaceServices::DebitBalance(int amount, int currency) {
    if (ShopManager* shop = ShopManager::instance.Get()) return shop->DebitBalance(amount, Type(currency));
    return VirtualCurrencyManager::DebitBalance(ShopManager::Currency(Type(currency)), amount);
}
