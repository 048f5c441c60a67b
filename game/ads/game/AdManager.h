#pragma once
// The game's ad facade: fills the framework's parameters from the plugin parameters, turns ads off once the
// player bought no-ads, offers the one-slot rewarded video the windows use, and pays the generic reward of a
// rewarded video (fuel or hard currency).
#include <string>

#include "game/ads/AdManagerBase.h"

class AdManager : public Zarn::Ads::AdManagerBase<AdManager> {
public:
    static inline const std::string LogTag = "[AdManager]";

    bool initialized = false;
    std::string appID;
    std::string entryInterstitialAdUnitId;
    std::string ingameInterstitialAdUnitId;
    std::string rewardedVideoAdUnitId;
    std::string phoneBannerAdUnitId;
    std::string tabletBannerAdUnitId;
    std::string ageTagConfigUrl;
    std::string applicationContentRating;

    // Once per run; the loader calls it at start-up and again once the framework is ready.
    void Init() override;
    // Off once no-ads (or double money with no ads) was bought.
    bool AdsEnabled() const override;

    // The rewarded video of slot 1.
    bool IsRewardedVideoCached();
    // Shows slot 1 when it is ready; the reward arrives later through the facade's events.
    bool TryShowRewardedVideo();

    static bool AgeTagFinished();
    static bool IsNetConnected();
    static bool CanShowIngameAd() { return true; }

    // What one generic reward pays: `hard` tells the currency, `amount` what the popup shows (the fuel
    // actually gained, for fuel).
    struct Payout {
        bool hard = false;
        int amount = 0;
    };
    // The generic payout of a rewarded video, by the slider's choice and the fuel system; credits it.
    static Payout PayReward();

protected:
    void OnDestroy() override;

private:
    void onRewardVideoReceivedReward(const std::string& id);
};
