#pragma once
// What the menu benchmarks share: a launch that boots straight to the main menu without a word in the log.
#include <string_view>

#include "engine/core/Log.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/game/AdManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "platform/prefs/Prefs.h"

namespace bench {

// The log goes nowhere; fresh preferences in memory hold an age and the first-launch answers, so the boot
// shows no age window and the menu no prompt; the ad facade of the last run is forgotten (each run has an
// engine of its own).
inline void QuietLaunch() {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    platform::Prefs::Install(nullptr);
    platform::Prefs::Current().SetInt("UserAge", 30);
    platform::Prefs::Current().SetInt("LangTut", 1);
    platform::Prefs::Current().SetInt(Global::PrefKeyNames::gpsLogin, 1);
    Global::loaderDone = false;
    MenuController::firstTime = true;
    AdManager::ResetForTests();
    Zarn::Ads::AgeTagManager::isConfigSet = false;
}

}  // namespace bench
