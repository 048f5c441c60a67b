/*
 * The prompt's settings sit in static state fed by two sources that share one path. Init applies
 * the plugin parameters through LoadValues, then starts the download; SetConfig checks the fetched
 * document as a whole before handing it to the same LoadValues. SetCondition pairs a getter of the
 * game with a target looked up by name, and CanShowRaterForTrigger weighs those conditions
 * together with the settings and hooks. That check answers ConfigBeingDownloaded until the
 * download has ended, in success or in failure.
 */
#include "game/services/rater/AppRaterController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "game/data/ParameterManager.h"
#include "game/services/rater/DownloadManager.h"
#include "platform/http/Settings.h"

namespace Zarn::Rater::Controller {

namespace {

// A downloaded document must hold each of these keys with a non-empty value. The list is the
// starting content of requiredKeys, which LoadValues extends with further condition keys.
const std::vector<std::string> kRequired{
    "apprater_config_id",
    "apprater_cond_gamesession",
    "apprater_cond_game_counter",
    "apprater_cond_minimum_game_balance",
    "apprater_cond_minimum_win_in_row",
    "apprater_trigger",
    "apprater_enabled",
    "apprater_config_url",
    "apprater_link",
    "apprater_mail",
    "apprater_reward_soft",
    "apprater_reward_hard",
};

// Accepts a text only when the whole of it is a decimal int that fits: "12" gives 12, while "12 ",
// "+12", "" and "99999999999" give nothing, leaving the default to the caller.
std::optional<int> ReadInt(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    int value = 0;
    const std::string& text = it->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Value(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

bool IsLoopback(const std::string& rest) {
    for (const char* host : {"127.0.0.1:", "127.0.0.1/", "localhost:", "localhost/"})
        if (rest.rfind(host, 0) == 0) return true;
    return false;
}

}  // namespace

// Splits at the first bar, so "rate|high|x" gives category "rate" and action "high|x"; either side
// may be empty.
std::optional<AppRaterController::AnalyticsEvent> AppRaterController::AnalyticsEvent::From(
    const std::string& value) {
    const auto bar = value.find('|');
    if (bar == std::string::npos) return std::nullopt;
    return AnalyticsEvent{value.substr(0, bar), value.substr(bar + 1)};
}

void AppRaterController::Reset() {
    raterTrigger.clear();
    jsonUrl.clear();
    jsonUrlOverride.clear();
    raterEnabled = true;
    currentConfigName.clear();
    analyticsEventLater = analyticsEventLow = analyticsEventHigh = analyticsEventCameBackAfterHigh =
        std::nullopt;
    ShownInSession = false;
    isRaterWindowReady = nullptr;
    launchRaterWindow = nullptr;
    alreadyRated = skippedTooMuchTimes = nullptr;
    maxSkipsToDisable = 0;
    conditions.clear();
    targetValues.clear();
    // Condition keys picked up by an earlier LoadValues are dropped here; otherwise they would
    // stay mandatory for the next document.
    requiredKeys = kRequired;
    configReceived = debugConfigValid = std::nullopt;
    raterFeedbackMail.clear();
    rateRewardSoft = rateRewardHard = 0;
    lastRejection.clear();
    RaterWillOpen.Clear();
}

// The parameters go first because their "_cond_" keys join requiredKeys before the document is
// checked, and because a download can fail inside the call, leaving those values as the ones in
// force.
void AppRaterController::Init() {
    if (requiredKeys.empty()) requiredKeys = kRequired;
    LoadInitialValues();
    DownloadConfig();
}

void AppRaterController::LoadInitialValues() {
    const auto values = ProjectPluginParameters::ParameterManager::Instance().GetAll(
        [](const std::string& key) { return key.rfind("apprater_", 0) == 0; });
    LoadValues(values);
}

bool AppRaterController::IsPlainAddress(const std::string& address) {
    const auto at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.size() > 254) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    const std::string domain = address.substr(at + 1);
    if (domain.find('.') == std::string::npos || domain.front() == '.' || domain.back() == '.') return false;
    // The allowed characters leave out spaces, commas, "?" and "&", so the text can't carry a
    // second recipient or extra mail fields.
    for (char c : address) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_' || c == '+' || c == '@';
        if (!plain) return false;
    }
    return true;
}

bool AppRaterController::IsAllowedUrl(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    return url.rfind("http://", 0) == 0 && IsLoopback(url.substr(7));
}

void AppRaterController::LoadValues(const std::map<std::string, std::string>& values) {
    if (requiredKeys.empty()) requiredKeys = kRequired;
    // Targets accumulate: a condition key missing from this map keeps the target of an earlier
    // load. Each new one also becomes required, so if the parameters bring "apprater_cond_level",
    // a later document without it is refused.
    for (const auto& [key, value] : values) {
        if (key.find("_cond_") == std::string::npos) continue;
        if (std::find(requiredKeys.begin(), requiredKeys.end(), key) == requiredKeys.end())
            requiredKeys.push_back(key);
        targetValues[key] = ReadTarget(value);
    }
    currentConfigName = Value(values, "apprater_config_id");
    raterTrigger = Value(values, "apprater_trigger");
    jsonUrl = Value(values, "apprater_config_url");
    const std::string enabled = Value(values, "apprater_enabled");
    // Any other spelling, "True" and "1" included, turns the prompt off, and so does a missing
    // key.
    raterEnabled = enabled == "true" || enabled == "YES";
    maxSkipsToDisable = ReadInt(values, "apprater_not_now_never_show").value_or(0);
    // The recipient goes to the e-mail composer: only a plain address replaces the one in force.
    if (const auto mail = values.find("apprater_mail"); mail != values.end() && IsPlainAddress(mail->second))
        raterFeedbackMail = mail->second;
    // Rewards are bounded both ways: "250000" becomes 100000 and "-5" becomes 0. A number too
    // large for an int fails in ReadInt and therefore gives 0, not the maximum.
    rateRewardSoft = std::clamp(ReadInt(values, "apprater_reward_soft").value_or(0), 0, kMaxRewardSoft);
    rateRewardHard = std::clamp(ReadInt(values, "apprater_reward_hard").value_or(0), 0, kMaxRewardHard);
    LoadAnalyticsValues(values);
}

void AppRaterController::LoadAnalyticsValues(const std::map<std::string, std::string>& values) {
    const auto event = [&values](const char* key) -> std::optional<AnalyticsEvent> {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : AnalyticsEvent::From(it->second);
    };
    // All four events are overwritten on each load, so a key that is missing or has no bar removes
    // the earlier event.
    analyticsEventLater = event("apprater_analytics_later");
    analyticsEventLow = event("apprater_analytics_1-3");
    analyticsEventHigh = event("apprater_analytics_4-5");
    analyticsEventCameBackAfterHigh = event("apprater_analytics_back-4-5");
}

void AppRaterController::DownloadConfig() {
    // Clearing both answers first makes CanShowRaterForTrigger report ConfigBeingDownloaded until
    // a callback sets configReceived.
    configReceived = std::nullopt;
    debugConfigValid = std::nullopt;
    // The document's address is a setting of this installation; the one in the parameters only names it.
    const std::string url =
        !jsonUrlOverride.empty() ? jsonUrlOverride : platform::http::Settings::Get(kConfigSetting);
    if (url.empty()) {
        ConfigDownloadFailure("offline: no address set for " + std::string(kConfigSetting));
        return;
    }
    if (!IsAllowedUrl(url)) {
        ConfigDownloadFailure("Not an https address: " + url);
        return;
    }
    DownloadManager::GetText(url, SetConfig, ConfigDownloadFailure);
}

// Arrival is recorded before the check, so configReceived true with debugConfigValid false means
// that a document came and was refused. The prompt can then still show with the earlier values.
void AppRaterController::SetConfig(const std::string& json) {
    configReceived = true;
    std::map<std::string, std::string> values;
    try {
        const nlohmann::json document = nlohmann::json::parse(json);
        if (!document.is_object()) throw std::runtime_error("Not a flat object of texts");
        // Values are gathered in a map of their own first. A number or boolean written without
        // quotes, such as 5 instead of "5", refuses the document.
        for (const auto& [key, value] : document.items()) {
            if (!value.is_string()) throw std::runtime_error("Not a text: " + key);
            values[key] = value.get<std::string>();
        }
        for (const std::string& key : requiredKeys) {
            const auto it = values.find(key);
            if (it == values.end()) throw std::runtime_error("No required key in new config: " + key);
            if (it->second.empty())
                throw std::runtime_error("No value for required key in new config: " + key);
        }
    } catch (const std::exception& error) {
        // The whole document is refused before anything of it is applied: the values in force stay.
        lastRejection = error.what();
        debugConfigValid = false;
        return;
    }
    lastRejection.clear();
    LoadValues(values);
    debugConfigValid = true;
}

void AppRaterController::ConfigDownloadFailure(const std::string& error) {
    lastRejection = error;
    configReceived = false;
}

// The target is looked up at each check, not at registration, so a condition may be set before or
// after the configuration loads. The name must equal the full configuration key, such as
// "apprater_cond_gamesession"; setting it again replaces the earlier condition.
void AppRaterController::SetCondition(const std::string& name, std::function<bool()> gameValueGetter,
                                      ConditionOperator op) {
    auto condition = std::make_unique<Condition<bool>>();
    condition->gameValueGetter = std::move(gameValueGetter);
    condition->targetValueGetter = [name]() -> std::optional<TargetValue> {
        const auto it = targetValues.find(name);
        return it == targetValues.end() ? std::nullopt : std::optional<TargetValue>(it->second);
    };
    condition->comparisonOperator(op);
    conditions[name] = std::move(condition);
}

void AppRaterController::SetCondition(const std::string& name, std::function<int()> gameValueGetter,
                                      ConditionOperator op) {
    auto condition = std::make_unique<Condition<int>>();
    condition->gameValueGetter = std::move(gameValueGetter);
    condition->targetValueGetter = [name]() -> std::optional<TargetValue> {
        const auto it = targetValues.find(name);
        return it == targetValues.end() ? std::nullopt : std::optional<TargetValue>(it->second);
    };
    condition->comparisonOperator(op);
    conditions[name] = std::move(condition);
}

// Returns the first obstacle in the order tested, so an already shown prompt hides a wrong
// trigger. Hooks that aren't set are skipped, and with no conditions registered that part passes.
RaterShowResult AppRaterController::CanShowRaterForTrigger(const std::string& trigger) {
    // Tests whether an answer exists, not its value: a stored false, from a failed download,
    // passes.
    if (!configReceived) return RaterShowResult::ConfigBeingDownloaded;
    if (ShownInSession) return RaterShowResult::AlreadyShown;
    if (!raterEnabled) return RaterShowResult::IsNotEnabled;
    if (trigger != raterTrigger) return RaterShowResult::InactiveTrigger;
    if (alreadyRated && alreadyRated()) return RaterShowResult::AlreadyRated;
    if (skippedTooMuchTimes && skippedTooMuchTimes()) return RaterShowResult::SkippedTooMuchTimes;
    if (isRaterWindowReady && !isRaterWindowReady()) return RaterShowResult::WindowNotReady;
    for (const auto& [name, condition] : conditions)
        if (!condition->IsSatisfied()) return RaterShowResult::ConditionsNotSatisfied;
    return RaterShowResult::Ok;
}

bool AppRaterController::ShowAppRater(const std::string& trigger) {
    if (CanShowRaterForTrigger(trigger) != RaterShowResult::Ok) return false;
    // Set before the event and the launch, so a handler that calls back in gets AlreadyShown
    // instead of opening a second prompt. The session counts as used even when no launch action is
    // set.
    ShownInSession = true;
    RaterWillOpen.Raise();
    LaunchRater();
    return true;
}

void AppRaterController::LaunchRater() {
    if (launchRaterWindow) launchRaterWindow();
}

std::optional<AppRaterController::AnalyticsEvent> AppRaterController::GetAnalyticsEventFor(
    RaterResult result) {
    switch (result) {
        case RaterResult::NotShown:
            return std::nullopt;
        case RaterResult::Low:
            return analyticsEventLow;
        case RaterResult::High:
            return analyticsEventHigh;
        case RaterResult::CameBackAfterHigh:
            return analyticsEventCameBackAfterHigh;
        default:
            return analyticsEventLater;
    }
}

// A "-" marks an answer that isn't known, such as validity after a failed download. Writing the
// condition lines calls the game's getters again.
std::string AppRaterController::GetDebugString() {
    const auto flag = [](const std::optional<bool>& v) { return v ? (*v ? "True" : "False") : "-"; };
    std::string text = std::string("Received config: ") + flag(configReceived) +
                       "\nConfig valid: " + flag(debugConfigValid) + "\nConfig name: " + currentConfigName +
                       "\nCondition count: " + std::to_string(conditions.size()) +
                       "\nTrigger: " + raterTrigger;
    for (const auto& [name, condition] : conditions)
        text += "\n" + name + " => " + condition->GetDebugString();
    return text;
}

}  // namespace Zarn::Rater::Controller
