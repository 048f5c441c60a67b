#pragma once
// Small helpers of the ad framework: the platform test, test ads, network debug logs and the tablet test.
#include <string>

namespace Zarn::Ads::Internal {

class AdUtils {
public:
    static inline const std::string TAG = "[AdUtils] ";

    // Logs that the desktop is not a platform the networks support; start-up goes on.
    static void CheckPlatform();
    // On the phone build, test ads follow the parameters' debugAdsEnabled.
    static void SetDebugAdsSettings();
    static void SetLogSettings();
    static bool IsTablet();
    static float GetScreenInchSize();
    static bool CanFitTabletBanner();
};

}  // namespace Zarn::Ads::Internal
