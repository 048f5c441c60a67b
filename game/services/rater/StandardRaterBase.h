/*
 * Keeps the player's stored answer and skip count and wires them into AppRaterController, which
 * decides whether the prompt may show. The protected Init loads the stored values, then hands the
 * controller its checks, conditions and window functions, so it has to run before Show can rely on
 * them. A choice ends in NoAction, LowAction or one of the two high actions, which change the
 * fields and save them. The high actions also raise a flag that OnApplicationPause uses to report
 * the player's return.
 */
#pragma once
// The rating prompt's memory of the player: whether they rated (or sent feedback) and how often they put it
// off, stored across runs; the two conditions of the prompt (launches, races in this run); and what each of
// the player's choices does. T is the game's class; the singleton lives on a kept object "StandardRater".
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "game/data/ParameterManager.h"
#include "game/services/rater/AppRaterController.h"
#include "platform/device/Browser.h"
#include "platform/prefs/Prefs.h"

namespace Zarn::Rater::Standard {

template <class T>
class StandardRaterBase : public engine::Component {
public:
    static constexpr const char* PrefsKey = "Rater";
    static constexpr const char* SkippedTimesPrefsKey = "RaterSkips";
    // Stored in place of the count once the limit is reached; counting starts at 0 and goes up, so
    // -1 cannot be mistaken for a number of skips.
    static constexpr int DisabledBySkipsValue = -1;

    bool rated = false;
    int skips = 0;
    // Lives in memory only: Save and Load leave it out, so after a restart the return is not
    // reported.
    bool ratedHighAndMinimized = false;
    RaterResult result = RaterResult::NotShown;
    std::function<void(const std::string&, const std::string&)> analyticsAction;

    // Creates the kept object when instance_ is empty, on first use or after it was cleared. This
    // function does not itself call Init.
    static T& Instance() {
        if (!instance_) {
            engine::Object& object = engine::CreateObject("StandardRater");
            engine::DontDestroyOnLoad(object);
            instance_ = &object.AddComponent<T>();
        }
        return *instance_.Get();
    }

    virtual void Init() = 0;

    int MaxSkips() const { return Controller::AppRaterController::maxSkipsToDisable; }
    std::string ReviewUrl() const {
        return ProjectPluginParameters::ParameterManager::Instance().Get("apprater_link");
    }
    std::string RaterFeedbackMail() const { return Controller::AppRaterController::raterFeedbackMail; }
    int RateRewardSoft() const { return Controller::AppRaterController::rateRewardSoft; }
    int RateRewardHard() const { return Controller::AppRaterController::rateRewardHard; }

    bool CanShow(const std::string& trigger) const {
        return GetDebugResultForTrigger(trigger) == RaterShowResult::Ok;
    }
    bool Show(const std::string& trigger) { return Controller::AppRaterController::ShowAppRater(trigger); }
    RaterShowResult GetDebugResultForTrigger(const std::string& trigger) const {
        return Controller::AppRaterController::CanShowRaterForTrigger(trigger);
    }

    // With a limit of 3 the count goes 0, 1, 2, and the third skip stores -1 instead of 3. A limit
    // of 0 or less turns counting off: the event is still reported, but nothing is changed or
    // saved.
    void NoAction() {
        ReportToAnalytics(RaterResult::Later);
        if (MaxSkips() <= 0) return;
        skips += 1;
        if (skips >= MaxSkips()) skips = DisabledBySkipsValue;
        Save();
    }
    void LowAction() {
        rated = true;
        ReportToAnalytics(RaterResult::Low);
        Save();
    }
    void HighAction() {
        rated = true;
        ReportToAnalytics(RaterResult::High);
        // Set before the browser opens, so the pause and resume this may cause find the flag
        // already up.
        ratedHighAndMinimized = true;
        OpenReviewURL();
        Save();
    }
    void HighActionWithoutRedirection() {
        rated = true;
        ratedHighAndMinimized = true;
        Save();
    }
    bool HasRatedAlready() const { return rated; }
    bool HasSkippedTooMuchTimes() const { return skips == DisabledBySkipsValue; }
    void OpenReviewURL() { platform::Browser::Open(GetReviewUrl()); }
    std::string GetReviewUrl() const { return ReviewUrl(); }
    void ReportToAnalytics(RaterResult r) {
        if (!analyticsAction) return;
        if (auto event = Controller::AppRaterController::GetAnalyticsEventFor(r))
            analyticsAction(event->category, event->action);
    }
    void Save() {
        platform::Prefs& prefs = platform::Prefs::Current();
        prefs.SetInt(PrefsKey, rated ? 1 : 0);
        prefs.SetInt(SkippedTimesPrefsKey, skips);
        prefs.Save();
    }
    void Load() {
        const platform::Prefs& prefs = platform::Prefs::Current();
        // A missing key reads as 0, so a new player starts unrated and with no skips; just the
        // value 1 counts as rated.
        rated = prefs.GetInt(PrefsKey, 0) == 1;
        skips = prefs.GetInt(SkippedTimesPrefsKey, 0);
    }
    void SetAnalyticsAction(std::function<void(const std::string&, const std::string&)> action) {
        analyticsAction = std::move(action);
    }
    void SetParent(engine::Transform* parent) { GetTransform().SetParent(parent, true); }
    void SetConfigUrlOverride(const std::string& url) {
        Controller::AppRaterController::SetConfigUrlOverride(url);
    }
    std::string GetDebugString() const {
        std::string text = Controller::AppRaterController::GetDebugString() + "\nSkips to disable: ";
        // Tested before the limit, so a stored -1 shows as disabled even when the limit is now 0.
        if (HasSkippedTooMuchTimes()) return text + "Disabled (" + std::to_string(MaxSkips()) + ")";
        if (MaxSkips() <= 0) return text + "Not used";
        return text + std::to_string(skips) + "/" + std::to_string(MaxSkips());
    }
    std::string GetTag() const { return "[StandardRater] "; }

    static void ResetForTests() { instance_ = nullptr; }

protected:
    void Init(std::function<int()> sessionGetter, std::function<int()> gameCounterGetter,
              std::function<bool()> canLaunchWindowFunc, std::function<void()> launchWindowAction) {
        using Controller::AppRaterController;
        using Controller::ConditionOperator;
        Load();
        AppRaterController::Init();
        // The controller keeps these functions in static members, so they hold an engine reference
        // and test it at each call; when it is empty both checks answer false.
        engine::Ref<StandardRaterBase> self = this;
        AppRaterController::alreadyRated = [self] { return self && self->HasRatedAlready(); };
        AppRaterController::skippedTooMuchTimes = [self] { return self && self->HasSkippedTooMuchTimes(); };
        AppRaterController::SetCondition("apprater_cond_gamesession", std::move(sessionGetter),
                                         ConditionOperator::GEqualThan);
        AppRaterController::SetCondition("apprater_cond_game_counter", std::move(gameCounterGetter),
                                         ConditionOperator::GEqualThan);
        AppRaterController::isRaterWindowReady = std::move(canLaunchWindowFunc);
        AppRaterController::launchRaterWindow = std::move(launchWindowAction);
    }

    void OnApplicationPause(bool paused) override {
        if (paused) return;
        // The first resume after a high rating reports the return; clearing the flag keeps later
        // resumes silent.
        if (ratedHighAndMinimized) ReportToAnalytics(RaterResult::CameBackAfterHigh);
        ratedHighAndMinimized = false;
    }
    void OnDestroy() override {
        // Another component of this type must not clear the reference to the one in use.
        if (instance_.Get() == this) instance_ = nullptr;
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Zarn::Rater::Standard
