#pragma once
// The plugin parameters of one platform as parsed from its JSON resource: string values by key.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/json/Fields.h"

namespace Zarn::ProjectPluginParameters {

class ParameterConfig {
public:
    using Predicate = std::function<bool(const std::string& key)>;

    std::map<std::string, std::string> parameters;

    static constexpr auto jsonFields = platform::json::Fields("parameters", &ParameterConfig::parameters);

    // The document {"parameters": {key: text, ...}}; a malformed one is logged and gives no parameters.
    static ParameterConfig FromJson(std::string_view text);

    bool Has(const std::string& key) const;
    // The value; an absent key is logged and reads as "".
    std::string Get(const std::string& key) const;
    // The pairs whose key passes `predicate`; none without a predicate.
    std::map<std::string, std::string> GetAll(const Predicate& predicate) const;
};

}  // namespace Zarn::ProjectPluginParameters
