/*
 * Turns a JSON text into a map of strings and answers lookups on it. Failures are logged and give
 * empty results, so callers need no error handling of their own.
 */
#include "game/data/ParameterConfig.h"

#include "engine/core/Log.h"
#include "platform/json/Json.h"

namespace Zarn::ProjectPluginParameters {

ParameterConfig ParameterConfig::FromJson(std::string_view text) {
    ParameterConfig config;
    std::string error;
    if (!platform::json::FromJson(text, config, &error)) {
        engine::Log::Error("plugin parameters: not a parameter document (" + error + ")");
    }
    return config;
}

bool ParameterConfig::Has(const std::string& key) const {
    return parameters.contains(key);
}

// A key stored with an empty value also reads as "", but without a log line; Has tells the two
// apart.
std::string ParameterConfig::Get(const std::string& key) const {
    const auto found = parameters.find(key);
    if (found != parameters.end()) return found->second;
    engine::Log::Error("No key configured: " + key);
    return {};
}

std::map<std::string, std::string> ParameterConfig::GetAll(const Predicate& predicate) const {
    std::map<std::string, std::string> matching;
    // Calling an empty std::function would throw, so it is tested before the loop.
    if (!predicate) return matching;
    for (const auto& [key, value] : parameters) {
        if (predicate(key)) matching.emplace(key, value);
    }
    return matching;
}

}  // namespace Zarn::ProjectPluginParameters
