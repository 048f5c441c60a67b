#pragma once
// A stand-in for the AdMob mobile ads SDK: request configuration, start-up, and interstitial, rewarded and
// banner ad objects. Loads and closes are answered on the SDK's own thread after a delay (see Answer);
// shown ads play on the AdPage. An ad object reports itself not loaded once it has been shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace platform::adsdk::admob {

struct RequestConfiguration {
    // "G", "PG", "T" or "MA"; none sets no ceiling.
    std::optional<std::string> maxAdContentRating;
    // -1 unspecified, 0 false, 1 true.
    int tagForUnderAgeOfConsent = -1;
    int tagForChildDirectedTreatment = -1;
    std::vector<std::string> testDeviceIds;
};

struct AdError {
    int code = 0;
    std::string message;
};

class MobileAds {
public:
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();
    // The completion is called on the SDK thread once the SDK has started.
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized();
};

// The callbacks of one ad object, raised on the SDK thread. Shared with the SDK's pending work, so an ad
// object dropped meanwhile is never called back.
struct FullScreenAdEvents {
    engine::Event<> OnAdLoaded;
    // The error is absent when the network gave none.
    engine::Event<const AdError*> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;
    engine::Event<const AdError&> OnAdFailedToShow;
    // Rewarded ads only: the reward's type and amount.
    engine::Event<const std::string&, double> OnUserEarnedReward;
};

// One full-screen ad unit.
class FullScreenAd {
public:
    FullScreenAd(std::string adUnitId, bool rewarded);
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    void LoadAd();
    bool IsLoaded() const;
    void Show();
    void Destroy();
    const std::string& AdUnitId() const;
    FullScreenAdEvents& Events();

private:
    struct State;
    std::shared_ptr<State> state_;
};

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), false) {}
};

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), true) {}
};

enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// A banner view; it never draws on the desktop, but loads and reports like one.
class BannerView {
public:
    struct BannerEvents {
        engine::Event<> OnAdLoaded;
        engine::Event<const AdError*> OnAdFailedToLoad;
        engine::Event<> OnAdClosed;
    };

    BannerView(std::string adUnitId, int width, int height, BannerPosition position);
    ~BannerView();
    void LoadAd();
    void Show();
    void Hide();
    bool Visible() const;
    BannerEvents& Events();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform::adsdk::admob
