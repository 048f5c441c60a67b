/*
 * Puts a usable ad configuration into currentConfig without waiting for the network, then tries to
 * replace it with a downloaded one. Init reads the stored or built-in document first, and a
 * routine then polls the HTTP request once per frame. What arrives is parsed and validated before
 * it is stored, and configDownloadTimedOut decides whether it also takes effect in this run.
 * Callers poll IsFinished, which says only that waiting is over, be it by success, failure or
 * time-out.
 */
#include "game/ads/AdConfigDownloader.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdParameters.h"
#include "game/ads/networks/Logger.h"
#include "platform/http/Client.h"
#include "platform/http/Settings.h"
#include "platform/prefs/Prefs.h"

namespace Zarn::Ads::Internal {

namespace {
const char* Bool(bool value) {
    return value ? "True" : "False";
}
}  // namespace

const char* AdConfigDownloader::Name(ConfigSource source) {
    switch (source) {
        case ConfigSource::Local:
            return "Local";
        case ConfigSource::Saved:
            return "Saved";
        case ConfigSource::Remote:
            return "Remote";
        case ConfigSource::Unspecified:
            break;
    }
    return "Unspecified";
}

AdConfigDownloader* AdConfigDownloader::Create(engine::Transform* parent) {
    engine::Object& object = engine::CreateObject("Zarn.Ads.Internal.AdConfigDownloader");
    if (parent) object.GetTransform().SetParent(parent, false);
    return &object.AddComponent<AdConfigDownloader>();
}

// A missing resource, an empty one and one that does not parse give different messages. `error` is
// written only on failure, so a caller must go by the returned optional.
std::optional<AdConfig> AdConfigDownloader::LoadBuiltIn(std::string* error) {
    const std::optional<std::string> text = engine::Resources::LoadText(LocalConfigResourcePath);
    if (!text) {
        if (error) *error = "Fatal error, local config [AdConfig] not found";
        return std::nullopt;
    }
    if (text->empty()) {
        if (error) *error = "Local config is invalid: Empty";
        return std::nullopt;
    }
    std::string message;
    std::optional<AdConfig> config = AdConfig::FromJson(*text, &message);
    if (!config && error) *error = "Local config is invalid: " + message;
    return config;
}

// The load comes first so that a configuration is in place while the download runs. With
// waitForConfigUrl set, nothing is requested until StartDownloadNewConfig is called, which leaves
// time to fill in configUrl.
void AdConfigDownloader::Init() {
    LoadConfig();
    if (!AdParameters::current.waitForConfigUrl) StartDownloadNewConfig();
}

void AdConfigDownloader::LoadConfig() {
    // An absent key and an empty stored string are treated alike: both lead to the built-in
    // document.
    const std::string stored = platform::Prefs::Current().GetString(ConfigKey, "");
    if (stored.empty()) {
        Logger::Log(GetTag(), "No saved config");
        LoadLocalConfig();
        return;
    }
    std::string error;
    if (std::optional<AdConfig> config = AdConfig::FromJson(stored, &error)) {
        currentConfig = std::move(*config);
        currentConfigSource = ConfigSource::Saved;
        return;
    }
    // A stored copy that no longer reads is no reason to run without a configuration: the built-in one is
    // always there. The broken copy stays until a good download replaces it.
    Logger::LogError(GetTag(), "Loaded config is invalid: " + error);
    LoadLocalConfig();
}

// On failure currentConfig and its source stay as they were. If nothing was loaded before, the
// source is still Unspecified and IsConfigValid stays false.
void AdConfigDownloader::LoadLocalConfig() {
    Logger::Log(GetTag(), "Loading local config");
    std::string error;
    std::optional<AdConfig> config = LoadBuiltIn(&error);
    if (!config) {
        Logger::LogError(GetTag(), error);
        return;
    }
    currentConfig = std::move(*config);
    currentConfigSource = ConfigSource::Local;
    Logger::Log(GetTag(), "Local config loaded successfully");
}

// The routine is started by its name, so the string has to match the entry in Methods.
void AdConfigDownloader::StartDownloadNewConfig() {
    StartRoutine("DownloadNewConfig");
}

engine::Routine AdConfigDownloader::DownloadNewConfig() {
    hasDownloadedConfig = false;
    // With no connection or no address there is nothing to wait for, so both cases count as timed
    // out at once and whoever polls IsFinished can go on.
    if (!IsInternetAvailable()) {
        Logger::LogWarning(GetTag(), "Couldnt download config: No internet");
        MarkAsTimedOut();
        co_return;
    }
    // An address set through configUrl wins over the named setting. It is read once here, so a
    // change made later does not affect a running request.
    const std::string address = configUrl.empty() ? platform::http::Settings::Get(AddressSetting) : configUrl;
    if (address.empty()) {
        Logger::LogWarning(GetTag(), "Couldnt download config: No url");
        MarkAsTimedOut();
        co_return;
    }
    configDownloadTimedOut = false;
    isDownloadingConfig = true;
    const auto limit = std::chrono::milliseconds(static_cast<int>(requestTimeoutSeconds * 1000.0f));
    request = platform::http::Get(address, limit);
    // Counted in frame time as well as by the request's own time-out, so that a headless run, whose frames
    // pass faster than real time, gives up at the same point of its own clock.
    float waited = 0.0f;
    while (!request.IsDone()) {
        const float dt = engine::Time::UnscaledDeltaTime();
        waited += dt;
        // The document's own time-out runs only once StartRemoteTimeout was called, and only while
        // this loop runs. If it starts 2 s into the request with 5 s to go, waiting ends at about
        // 7 s, before the 10 s limit; if it starts at 6 s, the 10 s limit comes first.
        if (remoteTimeoutStarted) remoteTimeout -= dt;
        // Giving up does not leave the loop: the request is still polled to its end, so that a
        // late document can be stored. The isFinished test keeps the time-out from being marked
        // again each frame.
        if (!isFinished &&
            (waited >= requestTimeoutSeconds || (remoteTimeoutStarted && remoteTimeout <= 0.0f)))
            MarkAsTimedOut();
        co_await engine::WaitFrame{};
    }
    isDownloadingConfig = false;
    if (!request.Error().empty()) {
        Logger::LogError(GetTag(), "Error downloading config: " + request.Error());
    } else if (request.Body().empty()) {
        Logger::LogError(GetTag(), "Config downloaded, but it's empty!");
    } else {
        hasDownloadedConfig = true;
        TakeDownload(request.Body());
    }
    request = {};
    // Set after TakeDownload, so that whoever sees IsFinished turn true finds currentConfig
    // already replaced.
    isFinished = true;
}

// Parsing and validation both end in an empty `config` on failure, and then neither the current
// configuration nor the stored copy is touched.
void AdConfigDownloader::TakeDownload(const std::string& body) {
    std::string error;
    std::optional<AdConfig> config = AdConfig::FromJson(body, &error);
    if (config && validate) {
        if (std::optional<std::string> problem = validate(*config)) error = *problem;
        if (!error.empty()) config.reset();
    }
    if (!config) {
        Logger::LogError(GetTag(), "Config downloaded, but it's invalid: " + error);
        return;
    }
    if (configDownloadTimedOut) {
        Logger::Log(GetTag(), "Config [" + config->Id() +
                                  "] downloaded successfully after timeout, saving for next session");
    } else {
        Logger::Log(GetTag(), "Config [" + config->Id() + "] downloaded successfully, setting as current");
        currentConfig = *config;
        currentConfigSource = ConfigSource::Remote;
    }
    // Reached by timely and late documents alike; the time-out only affects what happens to
    // currentConfig above.
    SaveConfig(*config);
}

// The length comes from the configuration in force now, the stored or built-in one, since the
// download may still be under way. A second call is refused so that it cannot extend the wait.
void AdConfigDownloader::StartRemoteTimeout() {
    if (remoteTimeoutStarted) {
        Logger::LogWarning(GetTag(), "Trying to start remote timeout again");
        return;
    }
    remoteTimeoutStarted = true;
    remoteTimeout = static_cast<float>(currentConfig.remoteTimeout);
}

// Ends the waiting but does not cancel the request. TakeDownload reads the flag later to tell a
// late document from a timely one.
void AdConfigDownloader::MarkAsTimedOut() {
    configDownloadTimedOut = true;
    isFinished = true;
}

void AdConfigDownloader::SaveConfig(const AdConfig& config) {
    platform::Prefs::Current().SetString(ConfigKey, config.ToJson(false));
}

bool AdConfigDownloader::IsInternetAvailable() const {
    return AdHelper::IsConnected();
}

std::string AdConfigDownloader::GetDebugString(bool verboseConfig) const {
    std::string text = std::string("\nIs waiting for url: ") + Bool(AdParameters::current.waitForConfigUrl) +
                       "\nUrl override: " + configUrl +
                       "\nIs downloading config: " + Bool(isDownloadingConfig) +
                       "\nHas downloaded config: " + Bool(hasDownloadedConfig) +
                       "\nDownload timed out: " + Bool(configDownloadTimedOut) +
                       "\nCurrent config source: " + Name(currentConfigSource) +
                       "\nIs finished: " + Bool(isFinished) + "\nIs valid: " + Bool(IsConfigValid());
    if (verboseConfig) return text + "\n\nCurrent config:\n" + currentConfig.ToJson(true);
    return text + "\nCurrent config id: " + currentConfig.Id();
}

// Maps routine names to members for StartRoutine. The table is a function-local static, so it is
// built on the first call and shared by all instances.
const engine::MethodTable& AdConfigDownloader::Methods() const {
    static const auto table = engine::MethodTable::Of<AdConfigDownloader>({
        {"DownloadNewConfig", &AdConfigDownloader::DownloadNewConfig},
    });
    return table;
}

}  // namespace Zarn::Ads::Internal
