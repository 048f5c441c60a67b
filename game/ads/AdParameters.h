#pragma once
// The start-up parameters the game hands to the ad facade: ad unit ids, switches, the age-gate address, the
// content rating and two callbacks. The record in force is `current`, replaced by the facade's start-up.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Zarn::Ads {

class AdParameters {
public:
    // Rewarded slots are numbered from 1; a slot's parameter key is the prefix and the slot, padded to two
    // digits or not.
    static inline const std::string rewardedVideoPrefix = "ads_admob_fs_video_";

    std::string appId;
    std::string entryInterstitialAdUnitId;
    std::string ingameInterstitialAdUnitId;
    std::map<std::string, std::string> rewardedVideoAdUnitId;
    std::string phoneBannerAdUnitId;
    std::string tabletBannerAdUnitId;
    bool logsEnabled = false;
    bool debugAdsEnabled = false;
    bool delayInitialRequests = false;
    bool waitForConfigUrl = false;
    std::string ageTagConfigUrl;
    std::string applicationContentRating;
    std::function<bool()> isConnected;
    bool shouldWaitForAd = false;
    bool disableVideo = false;
    std::function<bool()> ageTagFinished;

    // The record in force; an empty one until the facade starts.
    static AdParameters current;

    // The plugin parameter of the slot's key (two digits, unpadded, else slot 01); none when none exists.
    static std::optional<std::string> GetRewardedVideoAdUnitId(int adSlot);
    // Plugin parameters under the prefix whose remaining key is a whole number.
    static int GetRewardedVideoSlotAdsCount();
    // The slot whose id this is in the current record; 0 for an id that is not configured.
    static int GetRewardedVideoAdSlot(const std::string& adUnitId);
    static bool AdUnitIdIsRewarded(const std::string& id);

    // The rewarded part of the plugin parameters: every key that holds the prefix.
    static std::map<std::string, std::string> LoadRewardedVideoAdUnitIds();
};

}  // namespace Zarn::Ads
