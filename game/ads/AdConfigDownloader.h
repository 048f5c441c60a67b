#pragma once
// Loads the ad configuration: the copy stored by an earlier download, else the built-in resource, then a
// fresh download. A download that arrives in time becomes the configuration at once; a late one is only
// stored, for the next launch. A downloaded document is stored only once it has passed `validate`.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdConfig.h"
#include "platform/http/Handle.h"

namespace Zarn::Ads::Internal {

class AdConfigDownloader : public engine::Component {
public:
    enum class ConfigSource { Unspecified = 0, Local = 1, Saved = 2, Remote = 3 };
    // Why a document cannot be used, or none when it can.
    using Validator = std::function<std::optional<std::string>(const AdConfig&)>;

    static inline const std::string ConfigKey = "AdConfig";
    static inline const std::string LocalConfigResourcePath = "AdConfig";
    // The named address setting of the download; unset, the game stays offline.
    static inline const std::string AddressSetting = "adConfigUrl";
    // No request may hold up start-up longer than this, in real seconds, whatever the document says.
    static constexpr float requestTimeoutSeconds = 10.0f;

    std::string configUrl;
    AdConfig currentConfig;
    bool configDownloadTimedOut = false;
    bool isDownloadingConfig = false;
    bool hasDownloadedConfig = false;
    bool remoteTimeoutStarted = false;
    float remoteTimeout = 0.0f;
    ConfigSource currentConfigSource = ConfigSource::Unspecified;
    Validator validate;

    static AdConfigDownloader* Create(engine::Transform* parent);
    // The built-in resource, parsed; none when it is missing or broken.
    static std::optional<AdConfig> LoadBuiltIn(std::string* error = nullptr);
    static const char* Name(ConfigSource source);

    void Init();
    void LoadConfig();
    void LoadLocalConfig();
    engine::Routine DownloadNewConfig();
    void StartDownloadNewConfig();
    void StartRemoteTimeout();
    void MarkAsTimedOut();
    void SaveConfig(const AdConfig& config);
    bool IsInternetAvailable() const;
    bool IsFinished() const { return isFinished; }
    bool IsConfigValid() const { return currentConfigSource != ConfigSource::Unspecified; }
    float RemoteTimeoutLeft() const { return remoteTimeout; }
    std::string GetTag() const { return "[AdConfigDownloader] "; }
    std::string GetDebugString(bool verboseConfig) const;

    const engine::MethodTable& Methods() const override;

private:
    void TakeDownload(const std::string& body);

    bool isFinished = false;
    platform::http::Handle request;
};

}  // namespace Zarn::Ads::Internal
