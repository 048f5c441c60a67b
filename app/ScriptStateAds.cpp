// The `ads` field of a menu script's state line: which network module runs, the sub-configuration in force,
// the ad counters, and what this run has shown.
#include <string>

#include "app/ScriptState.h"
#include "game/ads/AdConfigHandler.h"
#include "game/ads/game/AdManager.h"
#include "game/ads/networks/AdMobManager.h"
#include "game/ads/networks/IronSourceManager.h"
#include "game/ads/networks/MockAdSetter.h"

namespace {

// Tells the module by its runtime type. No module gives an empty text, which Describe turns into
// null, while a module of none of the tested types reads "other".
std::string ModuleName(const Zarn::Ads::AdFacade& ads) {
    const Zarn::Ads::Internal::IAdSetter* module = ads.Module();
    if (!module) return "";
    if (dynamic_cast<const Zarn::Ads::MockAdSetter*>(module)) return "mock";
    if (dynamic_cast<const Zarn::Ads::Internal::IronSourceManager*>(module)) return "ironsource";
    if (dynamic_cast<const Zarn::Ads::Internal::AdMobManager*>(module)) return "admob";
    return "other";
}

// Without a manager the whole field is null. With a manager but no handler the object is still
// written, with a null subconfig and empty counters.
std::string Describe() {
    const AdManager* ads = AdManager::Existing();
    if (!ads) return "null";
    const Zarn::Ads::Internal::AdConfigHandler* handler = ads->ConfigHandler();
    std::string subConfig = "null";
    std::string counters = "{";
    if (handler) {
        // The sub-configuration stays null until the configuration is ready. After that a negative
        // index reads "default", and index 2 reads "subconfig 2".
        if (handler->IsConfigReady())
            subConfig =
                handler->currentSubConfigIndex < 0
                    ? ScriptState::Text("default")
                    : ScriptState::Text("subconfig " + std::to_string(handler->currentSubConfigIndex));
        // Puts a comma before each counter except the first.
        bool first = true;
        for (const auto& [name, counter] : handler->counterStatus.Counters()) {
            counters +=
                (first ? "" : ",") + ScriptState::Text(name) + ":" + ScriptState::Number(counter.value);
            first = false;
        }
    }
    counters += "}";
    const Zarn::Ads::AdFacade::ShownCounts& shown = ads->Shown();
    // The pieces joined here are already JSON, so subConfig must not pass through Text again,
    // which would quote it twice.
    return "{\"module\":" + ScriptState::TextOrNull(ModuleName(*ads)) + ",\"subconfig\":" + subConfig +
           ",\"counters\":" + counters + ",\"entry\":" + ScriptState::Number(shown.entry) +
           ",\"interstitials\":" + ScriptState::Number(shown.interstitials) +
           ",\"rewarded\":" + ScriptState::Number(shown.rewarded) +
           ",\"rewardsEarned\":" + ScriptState::Number(shown.rewardsEarned) + "}";
}

// The constructor only stores Describe; the ad manager is not looked up until a state line is
// written.
const ScriptStateField ads("ads", Describe);

}  // namespace
