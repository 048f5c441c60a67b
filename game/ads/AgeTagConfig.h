#pragma once
// The age gate's configuration, as the remote document gives it. The document is lower-cased as a whole
// before it is read, so every member name here is lower case; `ESRB` is upper-cased again after reading.
#include <map>
#include <string>

#include "platform/json/Fields.h"

namespace Zarn::Ads {

struct AgeTagConfig {
    // The two network flags are reported at all.
    bool SystemEnabled = false;
    // The window pre-selects DefaultDate.
    bool AutoComplete = false;
    // Age thresholds of the two flags; -1 never reports the flag.
    int TagForChildDirectedTreatment = 0;
    int tag_for_under_age_of_consent = 0;
    // "dd.MM.yyyy".
    std::string DefaultDate;
    // The age of the "custom_age" scenario.
    int DefaultAge = 0;
    std::string ESRB;
    // Keys "age<rating", "age=rating", "age>rating"; values "user_age", "content_rating", "custom_age".
    std::map<std::string, std::string> Scenarios;

    // Diagnostic text of every field.
    std::string ToDebug() const;

    static constexpr auto jsonFields = platform::json::Fields(
        "systemenabled", &AgeTagConfig::SystemEnabled, "autocomplete", &AgeTagConfig::AutoComplete,
        "tagforchilddirectedtreatment", &AgeTagConfig::TagForChildDirectedTreatment,
        "tag_for_under_age_of_consent", &AgeTagConfig::tag_for_under_age_of_consent, "defaultdate",
        &AgeTagConfig::DefaultDate, "defaultage", &AgeTagConfig::DefaultAge, "esrb", &AgeTagConfig::ESRB,
        "scenarios", &AgeTagConfig::Scenarios);
};

}  // namespace Zarn::Ads
