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
    // Name of the HTTP setting that holds the kill-switch file's address on the content host.
    static constexpr std::string_view kAddressSetting = "killSwitchUrl";
    static constexpr float kTimeoutSeconds = 3.0f;

    // Creates the "ConfigDownloader" object, kept across scene changes.
    static void Init();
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
