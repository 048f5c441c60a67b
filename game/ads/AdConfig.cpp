/*
 * Turns the ad configuration into JSON and back, driven by the jsonFields lists of its types.
 */
#include "game/ads/AdConfig.h"

#include <nlohmann/json.hpp>

#include "platform/json/Json.h"

namespace Zarn::Ads::Internal {

std::string AdConfig::SubConfigCondition::ToString() const {
    return counterName + condition + std::to_string(value);
}

std::optional<AdConfig> AdConfig::FromJson(const std::string& text, std::string* error) {
    AdConfig config;
    if (!platform::json::FromJson(text, config, error)) return std::nullopt;
    return config;
}

// The indented form parses the compact text again, so nlohmann's default ordering puts its members
// in alphabetical order.
std::string AdConfig::ToJson(bool pretty) const {
    std::string compact = platform::json::ToJson(*this);
    if (!pretty) return compact;
    return nlohmann::json::parse(compact).dump(2);
}

}  // namespace Zarn::Ads::Internal
