/*
 * Reads the ad parameters and screen measurements and turns them into framework switches and a
 * tablet verdict. The phone branches are chosen by a compile-time constant, which is true here, so
 * CheckPlatform logs nothing.
 */
#include "game/ads/networks/AdUtils.h"

#include "engine/render/Screen.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdParameters.h"
#include "game/ads/networks/Logger.h"
#include "game/ads/networks/ModuleManager.h"

namespace Zarn::Ads::Internal {

namespace {
// The desktop build stands in for the Android one: the networks are simulations of the phone SDKs.
constexpr bool kAndroid = true;
}  // namespace

void AdUtils::CheckPlatform() {
    if (!kAndroid)
        Logger::LogError(TAG, "Running platform: Desktop is not supported in this version of DorEdo");
}

void AdUtils::SetDebugAdsSettings() {
    // Overwrites the flag in both directions. It must run before the AdMob module's Init, which
    // reads the flag once.
    if (kAndroid) AdHelper::testModeEnabled = AdParameters::current.debugAdsEnabled;
}

void AdUtils::SetLogSettings() {
    if (!kAndroid || !AdParameters::current.logsEnabled) return;
    // Only Heyzap has these log switches; they are called by name through ModuleManager, so this
    // code does not depend on the module's types.
    if (AdHelper::MediationSrc() != AdHelper::MediationSource::heyzap) return;
    ModuleManager::RunMethod("Heyzap.HeyzapAds", "ShowDebugLogs", {});
    ModuleManager::RunMethod("Heyzap.HeyzapAds", "ShowThirdPartyDebugLogs", {});
}

float AdUtils::GetScreenInchSize() {
    const float inches = AdHelper::GetScreenInchSize();
    Logger::Log(TAG, "Screen size is " + std::to_string(inches));
    return inches;
}

bool AdUtils::CanFitTabletBanner() {
    Logger::Log(TAG, "Screen width is " + std::to_string(engine::Screen::Width()));
    return AdHelper::CanFitTabletBanner();
}

bool AdUtils::IsTablet() {
    // Exactly 6 inches is not a tablet, and the width is neither tested nor logged for a screen
    // that small.
    return GetScreenInchSize() > 6.0f && CanFitTabletBanner();
}

}  // namespace Zarn::Ads::Internal
