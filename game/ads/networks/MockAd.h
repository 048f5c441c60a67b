#pragma once
// The developer's full-screen mock ad, drawn on the immediate-mode layer over everything: an interstitial is
// one button that closes it; a rewarded one offers "Success" and "Failure". The first press decides and the
// page is gone; later presses of that frame do nothing. Headless, where nobody presses, it answers itself
// (closed, or watched to the end) after `autoAnswerSeconds`.
#include <string>

#include "engine/core/Component.h"

namespace Zarn::Ads {

class MockAdSetter;

class MockAd : public engine::Component {
public:
    static constexpr float autoAnswerSeconds = 2.0f;

    std::string adId;
    bool isRewarded = false;
    MockAdSetter* setter = nullptr;

    // The window's title; its labels are the texts the developer reads.
    static inline const std::string WindowTitle = "MockAd";
    static std::string InterstitialLabel(const std::string& id) {
        return "This is an interstitial\nAd unit: " + id;
    }
    static std::string RewardedLabel(const std::string& id) {
        return "This is a rewarded vid\nAd unit: " + id;
    }

protected:
    void Update() override;

private:
    void Answer(bool result);
    bool answered = false;
    float shownSeconds = 0.0f;
};

}  // namespace Zarn::Ads
