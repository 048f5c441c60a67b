#pragma once
// Decides the kill switch once per installation: the first launch asks the content host (3 seconds of frame
// time), else takes the built-in "kill_switch" file, and stores the result; later launches only read the
// stored copy. Lives from the loader's creation until its routine ends, then destroys its object.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/http/Handle.h"

class ConfigDownloader : public engine::Component {
public:
    static inline engine::Ref<ConfigDownloader> instance;
    static inline bool fuelConfigDownloaded = false;
    static constexpr std::string_view lastConfigurationLabel = "lastConfiguration";
    // Name of the HTTP setting that holds the content host ("cdn.example.com", or with its scheme and port,
    // "http://127.0.0.1:8080"); the file's path on it is fixed.
    static constexpr std::string_view kHostSetting = "contentHost";
    static constexpr std::string_view kKillSwitchPath =
        "/cdn-game-content/kolvo-q7r2m/balance/and/config/kill_switch.txt";
    static constexpr float kTimeoutSeconds = 3.0f;

    // Creates the "ConfigDownloader" object, kept across scene changes.
    static void Init();
    // The kill-switch file on the content host that is set: https unless the host names its scheme. Empty
    // when no host is set or the setting is more than a host (a path, a query, white space).
    static std::string KillSwitchAddress();
    void DownloadConfiguration();

    const engine::MethodTable& Methods() const override;

protected:
    void OnDestroy() override;

private:
    engine::Routine GetConfigCor();
    // Stores `text` as the configuration (keeping a stored fuelAvailable) and applies it; false, with nothing
    // stored or applied, when it is not a configuration document.
    static bool SaveConfiguration(const std::string& text, std::string_view origin);
    // The stored copy, else the built-in file (which is then stored), else the defaults.
    static void LoadFallback();

    platform::http::Handle www_;
};
