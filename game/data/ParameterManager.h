#pragma once
// The maker's plugin parameters (ad unit ids, the age-gate address, the app rater's settings): read once, on
// first use, from the resource of the platform named by "project-plugin-params-current".
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/data/ParameterConfig.h"

namespace Zarn::ProjectPluginParameters {

class ParameterManager {
public:
    static ParameterManager& Instance();
    // Forgets the loaded parameters, so the next Instance reads the resources again.
    static void Release();

    bool Has(const std::string& key) const;
    // The value; an absent key is logged and reads as "".
    std::string Get(const std::string& key) const;
    std::map<std::string, std::string> GetAll(const ParameterConfig::Predicate& predicate) const;

    // None when the platform's resource is missing.
    std::optional<ParameterConfig> currentConfig;

private:
    ParameterManager();

    static inline std::unique_ptr<ParameterManager> instance;
};

}  // namespace Zarn::ProjectPluginParameters
