#include "game/ads/game/AdManager.h"

#include "game/ads/AgeTagManager.h"
#include "game/core/NetworkState.h"
#include "game/data/ParameterManager.h"
#include "game/frame/Global.h"

using Zarn::Ads::AdParameters;
using Zarn::ProjectPluginParameters::ParameterManager;

void AdManager::Init() {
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
    p.phoneBannerAdUnitId = phoneBannerAdUnitId;
    p.tabletBannerAdUnitId = tabletBannerAdUnitId;
    p.ageTagConfigUrl = ageTagConfigUrl;
    p.applicationContentRating = applicationContentRating;
    p.isConnected = &AdManager::IsNetConnected;
    p.ageTagFinished = &AdManager::AgeTagFinished;
    AdManagerBase::Init(std::move(p));
    initialized = true;
}

bool AdManager::AdsEnabled() const {
    return Global::CanShowAds();
}

bool AdManager::IsRewardedVideoCached() {
    return IsRewardedVideoReady(1);
}

bool AdManager::TryShowRewardedVideo() {
    if (!IsRewardedVideoReady(1)) return false;
    ShowRewardedVideo(1);
    return true;
}

bool AdManager::AgeTagFinished() {
    return Zarn::Ads::AgeTagManager::GetAge() != -1;
}

bool AdManager::IsNetConnected() {
    return Zarn::Networking::NetworkState::IsConnected();
}
