/*
 * Fetches, checks and caches the age gate's configuration, and keeps the player's age in the
 * preferences. A download runs as a routine and hands its text to ParseData, which makes an
 * accepted document current and writes it to the cache. Being offline, a refused address, a failed
 * download and an unusable document all end in LoadLastOrDefault. Both outcomes finish by setting
 * the static isConfigSet, after currentConfig has a value.
 */
#include "game/ads/AgeTagManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Log.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdParameters.h"
#include "platform/files/Files.h"
#include "platform/http/Client.h"
#include "platform/http/Settings.h"
#include "platform/json/Json.h"
#include "platform/prefs/Prefs.h"

namespace Zarn::Ads {

namespace {

const char* const kUserAge = "UserAge";

std::string Lower(std::string text) {
    // The cast matters because tolower is undefined for a negative char, which a byte of non-ASCII
    // text can be.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The codes are upper case, so a rating must pass through Upper before it is looked up here.
const std::map<std::string, int>& AgeTagManager::esrbToAge() {
    static const std::map<std::string, int> table = {
        {"E", 0}, {"E10+", 10}, {"T", 13}, {"M17+", 17}, {"AO", 18}};
    return table;
}

// Meets the same conditions Read sets for a document: a rating of the table and all three
// scenarios.
AgeTagConfig AgeTagManager::DefaultConfig() {
    AgeTagConfig config;
    config.SystemEnabled = false;
    config.AutoComplete = true;
    config.TagForChildDirectedTreatment = 13;
    config.tag_for_under_age_of_consent = 13;
    config.DefaultDate = "24.05.1998";
    config.DefaultAge = 21;
    config.ESRB = "E";
    config.Scenarios = {
        {"age<rating", "user_age"}, {"age=rating", "user_age"}, {"age>rating", "content_rating"}};
    return config;
}

std::string AgeTagConfig::ToDebug() const {
    std::string text = "SystemEnabled: " + std::string(SystemEnabled ? "True" : "False") +
                       "\nAutoComplete: " + (AutoComplete ? "True" : "False") +
                       "\nTagForChildDirectedTreatment: " + std::to_string(TagForChildDirectedTreatment) +
                       "\ntag_for_under_age_of_consent: " + std::to_string(tag_for_under_age_of_consent) +
                       "\nDefaultDate: " + DefaultDate + "\nDefaultAge: " + std::to_string(DefaultAge) +
                       "\nESRB" + ESRB + "\n";
    bool first = true;
    for (const auto& [key, value] : Scenarios) {
        if (!first) text += ";\n";
        text += key + "=" + value;
        first = false;
    }
    return text;
}

std::optional<AgeTagConfig> AgeTagManager::Read(const std::string& text) {
    AgeTagConfig config;
    std::string error;
    if (!platform::json::FromJson(Lower(text), config, &error)) {
        engine::Log::Warning(GetTag() + "unreadable configuration: " + error);
        return std::nullopt;
    }
    config.ESRB = Upper(config.ESRB);
    if (!esrbToAge().contains(config.ESRB)) {
        engine::Log::Warning(GetTag() + "configuration without a known esrb ('" + config.ESRB + "')");
        return std::nullopt;
    }
    // Only the presence of the three keys is checked; their values are taken as they come.
    for (const char* key : {"age<rating", "age=rating", "age>rating"}) {
        if (!config.Scenarios.contains(key)) {
            engine::Log::Warning(GetTag() + "configuration without the scenario '" + key + "'");
            return std::nullopt;
        }
    }
    return config;
}

void AgeTagManager::DownloadAndSetConfig(std::function<bool()> connected) {
    isConnected = std::move(connected);
    // An empty callback counts as offline.
    if (isConnected && isConnected()) {
        DownloadData();
        return;
    }
    // Raised before the fallback is loaded, so a listener still sees the earlier currentConfig, if
    // there was one.
    NoInternetConnection.Raise();
    LoadLastOrDefault();
}

void AgeTagManager::DownloadData() {
    StartRoutine(Download(), "Download");
}

engine::Routine AgeTagManager::Download() {
    const std::string url = platform::http::Settings::Get(ConfigSetting);
    // The configuration decides what ads a child may see: it is only taken from a server that proves who it
    // is.
    if (url.rfind("https://", 0) != 0) {
        // An unset address is the ordinary offline case and falls back without a warning.
        if (!url.empty())
            engine::Log::Warning(GetTag() + "refused a configuration address that is not https");
        LoadLastOrDefault();
        co_return;
    }
    // The handle is a member because the wait below polls it through `this` while the routine is
    // suspended.
    request_ = platform::http::Get(url, std::chrono::seconds(DownloadTimeoutSeconds));
    engine::WaitUntil done{[this] { return request_.IsDone(); }};
    co_await done;
    if (request_.Error().empty()) {
        ParseData(request_.Body());
    } else {
        engine::Log::Info(GetTag() + "download failed: " + request_.Error());
        LoadLastOrDefault();
    }
    request_ = {};
}

void AgeTagManager::ParseData(const std::string& text) {
    std::optional<AgeTagConfig> config = Read(text);
    // The text is cached only once Read has accepted it, so a bad document cannot replace the last
    // good copy. It is stored as received, since loading runs it through Read again.
    if (config) {
        Use(*config);
        SaveConfigToFile(text);
    }
    // On success listeners already find the new currentConfig; on failure they are told before the
    // fallback replaces the earlier one.
    ConfigurationFinished.Raise(config.has_value());
    if (!config) {
        LoadLastOrDefault();
        return;
    }
    // Refreshed before the flag is set, so code that waits for isConfigSet finds the age and both
    // tags up to date.
    RefreshInfo();
    isConfigSet = true;
}

void AgeTagManager::LoadLastOrDefault() {
    const std::string text = LoadConfigFromFile();
    // A cached copy has to pass Read like a fresh download; a damaged file therefore leads to the
    // default, just as a missing one does.
    std::optional<AgeTagConfig> config = text.empty() ? std::nullopt : Read(text);
    Use(config ? *config : defaultConfig);
    isConfigSet = true;
}

void AgeTagManager::Use(AgeTagConfig config) {
    currentConfig = std::move(config);
    // The configuration's rating, when it is one of the table, wins over the app's built-in one.
    if (esrbToAge().contains(currentConfig->ESRB))
        AdParameters::current.applicationContentRating = currentConfig->ESRB;
}

void AgeTagManager::SaveConfigToFile(const std::string& text) {
    // substr(1) drops the leading slash, giving "AgeConfig/AgeConfig.txt" with the default names.
    // configPath must not be empty, or substr throws.
    auto file = platform::Files::PersistentFile(configPath.substr(1) + fileName + ".txt");
    if (file) platform::Files::WriteText(*file, text);
}

std::string AgeTagManager::LoadConfigFromFile() {
    auto file = platform::Files::PersistentFile(configPath.substr(1) + fileName + ".txt");
    if (!file) return {};
    return platform::Files::ReadText(*file).value_or("");
}

void AgeTagManager::RefreshInfo() {
    age = GetAge();
    tagForChildDirectedTreatment = AdHelper::GetTagForChildDirectedTreatmentVal();
    tagForUnderAgeOfConsent = AdHelper::Gettag_for_under_age_of_consentVal();
}

AgeTagConfig AgeTagManager::GetCurrentConfig() {
    // Before a configuration is set this returns the built-in default, so callers need no check of
    // their own.
    return currentConfig.value_or(DefaultConfig());
}

int AgeTagManager::GetAge() {
    return platform::Prefs::Current().GetInt(kUserAge, -1);
}

void AgeTagManager::SetAge(int value) {
    platform::Prefs::Current().SetInt(kUserAge, value);
    platform::Prefs::Current().Save();
}

void AgeTagManager::ResetForTests() {
    // The stored age, the cache file and the event listeners are left as they are.
    currentConfig.reset();
    isConfigSet = false;
}

const engine::MethodTable& AgeTagManager::Methods() const {
    static const auto table =
        engine::MethodTable::Of<AgeTagManager>({{"Download", &AgeTagManager::Download}});
    return table;
}

}  // namespace Zarn::Ads
