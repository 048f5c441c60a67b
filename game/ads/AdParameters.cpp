/*
 * Translates between rewarded slot numbers and ad unit ids. Looking up a slot's id and counting
 * slots read the plugin parameters directly, while the reverse lookups search the `current` record
 * and so find nothing until start-up has filled it.
 */
#include "game/ads/AdParameters.h"

#include <charconv>
#include <cstdio>

#include "game/data/ParameterManager.h"

namespace Zarn::Ads {

namespace {

using Zarn::ProjectPluginParameters::ParameterManager;

std::optional<int> ParseWhole(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "07" gives 7, while "7a", an empty text or a number too
    // large for int gives none.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The key with every occurrence of the prefix taken out.
std::string WithoutPrefix(std::string key) {
    const std::string& prefix = AdParameters::rewardedVideoPrefix;
    // Each pass shortens the key, so the loop ends.
    for (auto at = key.find(prefix); at != std::string::npos; at = key.find(prefix))
        key.erase(at, prefix.size());
    return key;
}

}  // namespace

AdParameters AdParameters::current;

std::optional<std::string> AdParameters::GetRewardedVideoAdUnitId(int adSlot) {
    const ParameterManager& parameters = ParameterManager::Instance();
    char padded[16];
    std::snprintf(padded, sizeof padded, "%02d", adSlot);
    // Slot 3 tries the suffixes "03", "3" and then "01", so a slot without its own key shares the
    // first slot's id.
    for (const std::string& key : {rewardedVideoPrefix + padded, rewardedVideoPrefix + std::to_string(adSlot),
                                   rewardedVideoPrefix + "01"}) {
        if (parameters.Has(key)) return parameters.Get(key);
    }
    return std::nullopt;
}

int AdParameters::GetRewardedVideoSlotAdsCount() {
    int count = 0;
    for (const auto& [key, id] : LoadRewardedVideoAdUnitIds())
        if (ParseWhole(WithoutPrefix(key))) ++count;
    return count;
}

int AdParameters::GetRewardedVideoAdSlot(const std::string& adUnitId) {
    for (const auto& [key, id] : current.rewardedVideoAdUnitId) {
        if (id != adUnitId) continue;
        // The first match in key order decides; a suffix that is no whole number yields 0.
        return ParseWhole(WithoutPrefix(key)).value_or(0);
    }
    return 0;
}

bool AdParameters::AdUnitIdIsRewarded(const std::string& id) {
    for (const auto& [key, value] : current.rewardedVideoAdUnitId)
        if (value == id) return true;
    return false;
}

std::map<std::string, std::string> AdParameters::LoadRewardedVideoAdUnitIds() {
    return ParameterManager::Instance().GetAll(
        [](const std::string& key) { return key.find(rewardedVideoPrefix) != std::string::npos; });
}

}  // namespace Zarn::Ads
