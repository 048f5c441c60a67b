#pragma once
// The age gate's configuration and the stored age. The facade adds it to its own object and, once the ad
// configuration is settled, asks it for the configuration: downloaded when online (from the address in the
// HTTP setting "ageTagConfigUrl", https only), else the copy cached in the data folder, else the built-in
// default. The loader waits for `isConfigSet` and, while no age is stored, shows the age window.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ads/AgeTagConfig.h"
#include "platform/http/Handle.h"

namespace Zarn::Ads {

class AgeTagManager : public engine::Component {
public:
    // Name of the HTTP setting that holds the configuration's address; unset means offline.
    static constexpr const char* ConfigSetting = "ageTagConfigUrl";
    static constexpr int DownloadTimeoutSeconds = 10;

    static inline std::optional<AgeTagConfig> currentConfig;
    static inline bool isConfigSet = false;
    static inline engine::Event<bool> ConfigurationFinished;
    static inline engine::Event<> NoInternetConnection;
    // The app's ESRB codes and the age each stands for.
    static const std::map<std::string, int>& esrbToAge();

    std::string configPath = "/AgeConfig/";
    std::string fileName = "AgeConfig";
    std::function<bool()> isConnected;
    int age = 0;
    std::optional<bool> tagForChildDirectedTreatment;
    std::optional<bool> tagForUnderAgeOfConsent;
    AgeTagConfig defaultConfig = DefaultConfig();

    static AgeTagConfig DefaultConfig();

    // The facade's call once the ad configuration's download is over.
    void DownloadAndSetConfig(std::function<bool()> connected);
    void DownloadData();
    // Makes a downloaded document current and caches it as received; an unusable one falls back.
    void ParseData(const std::string& text);
    void LoadLastOrDefault();
    void SaveConfigToFile(const std::string& text);
    // "" when there is no cache file.
    std::string LoadConfigFromFile();
    void RefreshInfo();

    // Stored "UserAge"; -1 while the player has not been asked.
    static int GetAge();
    static void SetAge(int age);
    int GetAgeFromPrefs() const { return GetAge(); }
    static AgeTagConfig GetCurrentConfig();
    static std::string GetTag() { return "[AgeTagManager] "; }

    // A document the rules can work with: lower-cased and read, its ESRB upper-cased again, with an ESRB of
    // the table and all three scenarios. None for anything else.
    static std::optional<AgeTagConfig> Read(const std::string& text);

    // For tests: forget the configuration of an earlier run.
    static void ResetForTests();

    const engine::MethodTable& Methods() const override;

private:
    engine::Routine Download();
    void Use(AgeTagConfig config);

    platform::http::Handle request_;
};

}  // namespace Zarn::Ads
