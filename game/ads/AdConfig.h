#pragma once
// The ad configuration document: which network, the app versions without ads, the start-up time-outs, and
// per country group the sub-configurations that say whether the entry interstitial may show, which show
// triggers may show an in-game interstitial and which counters gate it.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Fields.h"

namespace Zarn::Ads::Internal {

class AdConfig {
public:
    struct SubConfigCondition {
        std::string counterName = "new";
        int value = 0;
        std::string condition = ">=";

        // The counter name, the operator and the value run together ("session>=3").
        std::string ToString() const;

        static constexpr auto jsonFields =
            platform::json::Fields("counterName", &SubConfigCondition::counterName, "value",
                                   &SubConfigCondition::value, "condition", &SubConfigCondition::condition);
    };

    struct Counter {
        bool enabled = true;
        std::optional<std::string> name;
        std::vector<std::string> triggers;
        int firstCounter = 0;
        int counter = 0;
        bool resetOnShow = false;
        bool resetOnEntryShow = false;
        bool sessionOnly = false;
        std::string comparison = ">=";
        bool decrementedByRewardedVideo = false;

        std::string Name() const { return name.value_or(""); }

        static constexpr auto jsonFields = platform::json::Fields(
            "enabled", &Counter::enabled, "name", &Counter::name, "triggers", &Counter::triggers,
            "firstCounter", &Counter::firstCounter, "counter", &Counter::counter, "resetOnShow",
            &Counter::resetOnShow, "resetOnEntryShow", &Counter::resetOnEntryShow, "sessionOnly",
            &Counter::sessionOnly, "comparison", &Counter::comparison, "decrementedByRewardedVideo",
            &Counter::decrementedByRewardedVideo);
    };

    struct SubConfig {
        std::vector<SubConfigCondition> requiredCounters;
        bool entryEnabled = false;
        std::vector<std::string> showTriggers;
        std::vector<Counter> counters;

        static constexpr auto jsonFields = platform::json::Fields(
            "requiredCounters", &SubConfig::requiredCounters, "entryEnabled", &SubConfig::entryEnabled,
            "showTriggers", &SubConfig::showTriggers, "counters", &SubConfig::counters);
    };

    struct CountryGroup {
        std::vector<std::string> countries{"all"};
        std::vector<SubConfig> subconfigs;
        std::optional<SubConfig> defaultConfig = SubConfig{};

        static constexpr auto jsonFields =
            platform::json::Fields("countries", &CountryGroup::countries, "subconfigs",
                                   &CountryGroup::subconfigs, "defaultConfig", &CountryGroup::defaultConfig);
    };

    std::optional<std::string> id;
    std::optional<std::string> remoteConfigUrl;
    std::optional<std::string> mediationSwitch;
    std::vector<int> appVersionNoAds;
    std::optional<std::string> maxAdContentRating;
    int remoteTimeout = 5;
    int snrTimeout = 5;
    int snrIngameTimeout = 5;
    int snrRewardedTimeout = 5;
    int customPrefsTimeout = 60;
    std::vector<CountryGroup> countryGroups;

    static constexpr auto jsonFields = platform::json::Fields(
        "id", &AdConfig::id, "remoteConfigUrl", &AdConfig::remoteConfigUrl, "mediationSwitch",
        &AdConfig::mediationSwitch, "appVersionNoAds", &AdConfig::appVersionNoAds, "maxAdContentRating",
        &AdConfig::maxAdContentRating, "remoteTimeout", &AdConfig::remoteTimeout, "snrTimeout",
        &AdConfig::snrTimeout, "snrIngameTimeout", &AdConfig::snrIngameTimeout, "snrRewardedTimeout",
        &AdConfig::snrRewardedTimeout, "customPrefsTimeout", &AdConfig::customPrefsTimeout, "countryGroups",
        &AdConfig::countryGroups);

    // Parses a document; none, with the reason in `error`, for malformed text or a member of the wrong type.
    static std::optional<AdConfig> FromJson(const std::string& text, std::string* error = nullptr);
    // Compact JSON with every member, or indented when `pretty`.
    std::string ToJson(bool pretty) const;
    bool HasConfigUrl() const { return remoteConfigUrl && !remoteConfigUrl->empty(); }
    std::string Id() const { return id.value_or(""); }
};

}  // namespace Zarn::Ads::Internal
