#pragma once
// Decides whether the app-rating prompt may show: its configuration comes from the "apprater_" plugin
// parameters, replaced by a flat JSON document downloaded at start when that document is complete; named
// conditions compare values of the game with the configured targets.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/services/rater/Condition.h"
#include "game/services/rater/RaterTypes.h"

namespace Zarn::Rater::Controller {

class AppRaterController {
public:
    struct AnalyticsEvent {
        std::string category;
        std::string action;
        // "category|action"; none without the bar.
        static std::optional<AnalyticsEvent> From(const std::string& value);
    };

    // The setting that holds the document's address; unset = offline.
    static constexpr const char* kConfigSetting = "raterConfigUrl";
    // Rewards from a document outside this range are cut to it.
    static constexpr int kMaxRewardSoft = 100000;
    static constexpr int kMaxRewardHard = 1000;

    static inline std::string raterTrigger;
    static inline std::string jsonUrl;
    static inline std::string jsonUrlOverride;
    static inline bool raterEnabled = true;
    static inline std::string currentConfigName;
    static inline std::optional<AnalyticsEvent> analyticsEventLater, analyticsEventLow, analyticsEventHigh,
        analyticsEventCameBackAfterHigh;
    static inline bool ShownInSession = false;
    static inline std::function<bool()> isRaterWindowReady;
    static inline std::function<void()> launchRaterWindow;
    static inline std::function<bool()> alreadyRated;
    static inline std::function<bool()> skippedTooMuchTimes;
    static inline int maxSkipsToDisable = 0;
    static inline std::map<std::string, std::unique_ptr<ICondition>> conditions;
    static inline std::map<std::string, TargetValue> targetValues;
    static inline std::vector<std::string> requiredKeys;
    static inline std::optional<bool> configReceived;
    static inline std::optional<bool> debugConfigValid;
    static inline std::string raterFeedbackMail;
    static inline int rateRewardSoft = 0;
    static inline int rateRewardHard = 0;
    // Why the last document was refused; "" when it was taken.
    static inline std::string lastRejection;
    static inline engine::Event<> RaterWillOpen;

    static void Init();
    static void LoadInitialValues();
    static void LoadValues(const std::map<std::string, std::string>& values);
    static void LoadAnalyticsValues(const std::map<std::string, std::string>& values);
    static void DownloadConfig();
    static void SetConfig(const std::string& json);
    static void ConfigDownloadFailure(const std::string& error);

    static void SetCondition(const std::string& name, std::function<bool()> gameValueGetter,
                             ConditionOperator op);
    static void SetCondition(const std::string& name, std::function<int()> gameValueGetter,
                             ConditionOperator op);
    static void SetRaterLaunchAction(std::function<void()> action) { launchRaterWindow = std::move(action); }
    static void SetRaterHasRatedFunc(std::function<bool()> f) { alreadyRated = std::move(f); }
    static void SetRaterHasSkippedTooMuchTimes(std::function<bool()> f) {
        skippedTooMuchTimes = std::move(f);
    }
    static void SetRaterWindowReadinessGetter(std::function<bool()> f) { isRaterWindowReady = std::move(f); }
    static void SetConfigUrlOverride(std::string url) { jsonUrlOverride = std::move(url); }

    static RaterShowResult CanShowRaterForTrigger(const std::string& trigger);
    static bool ShowAppRater(const std::string& trigger);
    static void LaunchRater();
    static std::optional<AnalyticsEvent> GetAnalyticsEventFor(RaterResult result);
    static std::string GetDebugString();

    // A recipient the share bridge may be given: one plain name@domain address.
    static bool IsPlainAddress(const std::string& address);
    // Documents come over https (a loopback address may use http, for tests and local servers).
    static bool IsAllowedUrl(const std::string& url);
    // Back to the state of a fresh run.
    static void Reset();
};

}  // namespace Zarn::Rater::Controller
