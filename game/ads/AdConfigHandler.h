#pragma once
// Chooses the country group from the device locale and the sub-configuration from the ad counters, keeps
// the counters (lifetime and per-run ones), changes them on triggers and ad events, and answers whether the
// entry interstitial or an in-game interstitial for a show trigger may show.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdConfigDownloader.h"
#include "game/ads/AdCounterStatus.h"
#include "game/ads/SessionDurationInfo.h"

namespace Zarn::Ads::Internal {

class AdConfigHandler : public engine::Component {
public:
    using SaveMethod = std::function<void(const std::string& key, const std::string& value)>;
    using LoadMethod = std::function<std::string(const std::string& key)>;

    static inline const std::string LogTag = "[AdConfigHandler] ";
    static inline const std::string SessionCounterName = "session";
    static inline const std::string SessionTimeCounterName = "session_time";

    std::string defaultCountryGroupLocale = "all";
    std::string counterPrefsKey = "AdM_Counters";
    AdConfig config;
    std::string currentLocale;
    // The group chosen last, in the configuration it was chosen from; none when the last choice failed.
    const AdConfig::CountryGroup* CurrentCountryGroup() const;
    std::string currentSubConfigLocale;
    std::optional<AdConfig::SubConfig> currentSubConfig;
    // Its place among the group's candidates; -1 for the group's default.
    int currentSubConfigIndex = -1;
    AdCounterStatus counterStatus;
    bool alreadyIncrementedSessionCounter = false;
    SessionDurationInfo sessionDurationInfo;
    bool firstGameInterstitialShown = false;
    bool firstSceneLoaded = false;
    bool isUsingCustomPrefs = false;
    bool prefsReady = true;
    bool prefsLoaded = false;
    // The sub-configuration in force came from the built-in resource, because `config` gave none.
    bool usingBuiltInFallback = false;
    SaveMethod customSaveDelegate;
    LoadMethod customLoadDelegate;

    // A handler under `parent` with its downloader beside it, which has loaded its first configuration.
    static AdConfigHandler* Create(engine::Transform* parent);
    AdConfigDownloader* Downloader() const { return downloader.Get(); }

    void RefreshConfig();
    void StartDownloader();
    void SetConfigUrl(const std::string& url);
    bool IsConfigDownloaded() const;

    void RefreshSubConfig();
    void IncrementCountersForTrigger(const std::string& triggerName, int amount);
    void DecrementCountersOnVideoShow();
    void ResetCountersOnEntryShow();
    void ResetCountersOnIngameShow();
    void IncrementSessionCounter();
    void IncrementSessionTimeCounter(int count);
    void LoadAdPrefs();
    void SaveAdPrefs();
    void SetCustomPrefsMethods(SaveMethod saveMethod, LoadMethod loadMethod);
    void SetSessionDurationEnabled(bool enabled);
    void SetSessionDurationTimings(float incrementTime, float refreshTime, float sendTime);

    bool CanShowIngameInterstitial(const std::string& triggerName) const;
    bool IsIngameInterstitialActive(const std::string& triggerName) const;
    bool AreAllCountersSatisfied() const;
    bool IsCounterSatisfied(const AdConfig::Counter& counter) const;
    bool AreAnyIngameInterstitialsActive() const;
    bool IsEntryInterstitialEnabled() const;
    bool IsConfigReady() const { return currentSubConfig.has_value(); }
    // The stored value, or 0 when there is no such counter (none is made).
    int GetCounterValue(const std::string& name) const;

    // Why a downloaded document may not be stored, or none: it must parse into operators we know, keep the
    // framework's own counters lifetime ones, give sane time-outs, name only an https address and yield a
    // sub-configuration for this device's locale and counters.
    std::optional<std::string> Validate(const AdConfig& candidate) const;

    static const AdConfig::CountryGroup* GetBestCountryGroup(const AdConfig& config,
                                                             const std::string& locale);
    // The chosen candidate, or none; `chosenIndex` is its place among the candidates, -1 for the default.
    static std::optional<AdConfig::SubConfig> GetBestSubconfig(const AdConfig::CountryGroup& countryGroup,
                                                               const AdCounterStatus& counters,
                                                               const std::string& locale, int* chosenIndex,
                                                               bool log = true);
    static bool IsConditionSatisfied(int lh, const std::string& op, int rh);
    static bool IsKnownOperator(const std::string& op);

    std::string GetDebugString() const;
    std::string GetCounterDebugString(const AdConfig::Counter& counter) const;

protected:
    void Update() override;

private:
    enum class Selection { NoGroup, NoSubConfig, Chosen };
    Selection SelectFrom(const AdConfig& source);
    const AdConfig& BuiltIn();
    // Applies `change` to the in-force sub-configuration's counters that `matches`, then saves and
    // re-selects.
    template <class Match, class Change>
    void ChangeCounters(Match matches, Change change);

    engine::Ref<AdConfigDownloader> downloader;
    std::optional<AdConfig> builtIn;
    const AdConfig* groupSource = nullptr;
    int groupIndex = -1;
    bool sessionDurationEnabled = true;
};

}  // namespace Zarn::Ads::Internal
