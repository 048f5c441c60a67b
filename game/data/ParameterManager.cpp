/*
 * Loads two text resources in turn: the first gives the platform's name, which completes the name
 * of the second, holding the parameters. The constructor does both, so the work happens inside the
 * first Instance call, and lookups then go to the parsed ParameterConfig.
 */
#include "game/data/ParameterManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Zarn::ProjectPluginParameters {

namespace {

constexpr std::string_view kPlatformResource = "project-plugin-params-current";
constexpr std::string_view kConfigPrefix = "project-plugin-params-config-";

// The platform file is edited by hand, and a trailing line break must not change the platform's name.
std::string Trimmed(const std::string& text) {
    // For " abc\r\n" first is 1 and the last kept position is 3, so 3 - 1 + 1 = 3 characters
    // remain. A text of white space alone gives "".
    const char* const space = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

ParameterManager& ParameterManager::Instance() {
    if (!instance) instance.reset(new ParameterManager());
    return *instance;
}

// References obtained from Instance are dangling after this call.
void ParameterManager::Release() {
    instance.reset();
}

ParameterManager::ParameterManager() {
    std::string platformName;
    if (const std::optional<std::string> text = engine::Resources::LoadText(kPlatformResource)) {
        platformName = Trimmed(*text);
    } else {
        engine::Log::Error("No platform config at path: " + std::string(kPlatformResource));
    }
    // When the platform file is missing the name is empty, so the bare prefix is looked up and its
    // failure is logged as well.
    const std::string configPath = std::string(kConfigPrefix) + platformName;
    if (const std::optional<std::string> config = engine::Resources::LoadText(configPath)) {
        // A malformed document still sets currentConfig, with no parameters in it.
        currentConfig = ParameterConfig::FromJson(*config);
    } else {
        engine::Log::Error("No config at path: " + configPath);
    }
}

bool ParameterManager::Has(const std::string& key) const {
    return currentConfig && currentConfig->Has(key);
}

std::string ParameterManager::Get(const std::string& key) const {
    if (currentConfig) return currentConfig->Get(key);
    // Without a configuration each key behaves like an absent one: the same message and "".
    engine::Log::Error("No key configured: " + key);
    return {};
}

std::map<std::string, std::string> ParameterManager::GetAll(
    const ParameterConfig::Predicate& predicate) const {
    if (!currentConfig) return {};
    return currentConfig->GetAll(predicate);
}

}  // namespace Zarn::ProjectPluginParameters
