/*
 * Fills the shared configuration with the kill switch's flags and raises fuelConfigDownloaded when
 * they can be read. Init creates the object, and DownloadConfiguration starts the routine that
 * picks a source by the session count. A downloaded or built-in text passes through
 * SaveConfiguration, which parses, stores and applies it in that order, while a stored copy is
 * only applied. The routine destroys its own object at the end, so another run needs a new Init.
 */
#include "game/data/ConfigDownloader.h"

#include <chrono>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/data/ConfigurationManager.h"
#include "game/frame/Global.h"
#include "platform/http/Client.h"
#include "platform/http/Settings.h"
#include "platform/json/Json.h"
#include "platform/prefs/Prefs.h"

namespace {

const std::string kLabel(ConfigDownloader::lastConfigurationLabel);

// `origin` only names the source in the log message; a failed parse gives nullopt, never
// half-filled flags.
std::optional<DownloadedConfiguration> Parse(const std::string& text, std::string_view origin) {
    DownloadedConfiguration parsed;
    std::string error;
    if (platform::json::FromJson(text, parsed, &error)) return parsed;
    engine::Log::Error("kill switch: the " + std::string(origin) + " is not a configuration (" + error + ")");
    return std::nullopt;
}

// An absent key and an empty text both count as no copy. A stored text that no longer parses is
// logged and treated the same way.
std::optional<DownloadedConfiguration> Stored() {
    const std::string stored = platform::Prefs::Current().GetString(kLabel, "");
    if (stored.empty()) return std::nullopt;
    return Parse(stored, "stored copy");
}

}  // namespace

std::string ConfigDownloader::KillSwitchAddress() {
    std::string host = platform::http::Settings::Get(kHostSetting);
    const std::size_t scheme = host.find("://");
    const std::size_t nameStart = scheme == std::string::npos ? 0 : scheme + 3;
    while (host.size() > nameStart && host.back() == '/')
        host.pop_back();
    // After the trailing slashes are gone, a further "/" means a path. The size test catches an
    // unset host as well as a bare scheme.
    if (host.size() <= nameStart || host.find_first_of("/?#@ \t\r\n", nameStart) != std::string::npos)
        return {};
    return (scheme == std::string::npos ? "https://" + host : host) + std::string(kKillSwitchPath);
}

void ConfigDownloader::Init() {
    engine::Object& object = engine::CreateObject("ConfigDownloader");
    instance = &object.AddComponent<ConfigDownloader>();
    engine::DontDestroyOnLoad(object);
}

void ConfigDownloader::DownloadConfiguration() {
    StartRoutine("GetConfigCor");
}

const engine::MethodTable& ConfigDownloader::Methods() const {
    static const auto table =
        engine::MethodTable::Of<ConfigDownloader>({{"GetConfigCor", &ConfigDownloader::GetConfigCor}});
    return table;
}

void ConfigDownloader::OnDestroy() {
    // A later Init may have put a newer object into `instance`, which this one must not clear.
    if (instance.Get() == this) instance.Reset();
}

engine::Routine ConfigDownloader::GetConfigCor() {
    // This launch is not counted yet, so a first launch reads 0.
    if (Global::SessionsCount() > 0) {
        // With no readable copy the defaults stay in force; a later launch does not ask the host
        // again.
        if (std::optional<DownloadedConfiguration> stored = Stored()) {
            ConfigurationManager::Instancce().configuration = *stored;
        }
        co_await engine::WaitFrame{};
    } else {
        const auto allowance = std::chrono::milliseconds(static_cast<int>(kTimeoutSeconds * 1000.0f));
        // Without a usable host the request fails at once and the built-in file decides.
        www_ = platform::http::Get(KillSwitchAddress(), allowance);
        float timer = 0.0f;
        bool failed = false;
        while (!www_.IsDone()) {
            // Frame time is summed here, while `allowance` (3.0 * 1000 = 3000 ms) is given to the
            // request itself. Whichever runs out first ends the wait.
            if (timer > kTimeoutSeconds) {
                failed = true;
                break;
            }
            timer += engine::Time::DeltaTime();
            co_await engine::WaitFrame{};
        }
        // The order of the tests matters: the body is parsed only after a finished request without
        // an error. A timeout, a request error and an unreadable body all lead to the fallback.
        if (failed || !www_.Error().empty() || !SaveConfiguration(www_.Body(), "downloaded file")) {
            www_.Abandon();
            LoadFallback();
        }
        co_await engine::WaitFrame{};
    }
    // Raised last on both paths, so code that waits for the flag finds the configuration already
    // settled.
    fuelConfigDownloaded = true;
    engine::Destroy(&GetObject());
}

bool ConfigDownloader::SaveConfiguration(const std::string& text, std::string_view origin) {
    std::optional<DownloadedConfiguration> parsed = Parse(text, origin);
    // Leaving before anything is written keeps the old stored copy and the applied flags intact.
    if (!parsed) return false;
    // The first decision on fuel is final for the installation; only the camera default may change.
    if (std::optional<DownloadedConfiguration> stored = Stored())
        parsed->fuelAvailable = stored->fuelAvailable;
    platform::Prefs& prefs = platform::Prefs::Current();
    prefs.SetString(kLabel, platform::json::ToJson(*parsed));
    prefs.Save();
    ConfigurationManager::Instancce().configuration = *parsed;
    return true;
}

void ConfigDownloader::LoadFallback() {
    if (std::optional<DownloadedConfiguration> stored = Stored()) {
        ConfigurationManager::Instancce().configuration = *stored;
        return;
    }
    const std::optional<std::string> builtIn = engine::Resources::LoadText("kill_switch");
    if (!builtIn) {
        engine::Log::Error("kill switch: no built-in \"kill_switch\" file; the defaults hold");
        return;
    }
    // Saving the built-in choice, not just applying it, gives later launches a stored copy to
    // read.
    SaveConfiguration(*builtIn, "built-in file");
}
