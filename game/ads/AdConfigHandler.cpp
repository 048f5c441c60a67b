/*
 * Decides which ad rules are in force for the player's locale and counters, and whether an in-game
 * or entry interstitial may show. A selection runs from the configuration to a country group, then
 * to a sub-configuration, which is copied into currentSubConfig; the show checks read that copy
 * and the values in counterStatus. Changing a counter can make another sub-configuration qualify,
 * so counter changes are followed by a new selection, at once or on a timer. Stored counters have
 * to be loaded before they are counted on, because LoadAdPrefs replaces counterStatus as a whole.
 * A new download takes effect through RefreshConfig followed by RefreshSubConfig.
 */
#include "game/ads/AdConfigHandler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ads/networks/Logger.h"
#include "platform/prefs/Prefs.h"

namespace Zarn::Ads::Internal {

namespace {

const char* Bool(bool value) {
    return value ? "True" : "False";
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool EndsWith(const std::string& text, std::string_view ending) {
    // The length test comes first because the subtraction below would wrap for a text shorter than
    // the ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The framework counts these itself, over the lifetime of the installation.
bool IsReserved(const std::string& name) {
    return name == AdConfigHandler::SessionCounterName || name == AdConfigHandler::SessionTimeCounterName;
}

// A counter of the sub-configuration may be used with the store as it is.
bool Fits(const AdConfig::Counter& counter, const AdCounterStatus& counters) {
    // The reserved counters are created, and after a load forced, to be lifetime counters, so a
    // session-only definition cannot share them.
    if (IsReserved(counter.Name()) && counter.sessionOnly) return false;
    return counters.CounterExistsOrCanBeCreated(counter.Name(), counter.sessionOnly);
}

// The callers' message has already opened the bracket, so only the closing one appears here. A
// reserved counter can be refused before it was ever stored, hence the wording for a missing
// entry.
std::string Misfit(const AdConfig::Counter& counter, const AdCounterStatus& counters) {
    const AdCounterStatus::AdCounter* stored = counters.FindCounter(counter.Name());
    return counter.Name() + " session: " + Bool(counter.sessionOnly) + " ) is invalid with saved state: " +
           (stored ? stored->ToString() : std::string("reserved counter"));
}

}  // namespace

// Builds the handler and its downloader under the same parent. No sub-configuration is chosen yet;
// that waits for the first RefreshSubConfig, for instance the one at the end of LoadAdPrefs.
AdConfigHandler* AdConfigHandler::Create(engine::Transform* parent) {
    engine::Object& object = engine::CreateObject("Zarn.Ads.Internal.AdConfigHandler");
    if (parent) object.GetTransform().SetParent(parent, false);
    auto* handler = &object.AddComponent<AdConfigHandler>();
    AdConfigDownloader* downloader = AdConfigDownloader::Create(parent);
    handler->downloader = downloader;
    // Set before Init, which may start the download: a document taken without a validator would be
    // stored unchecked. The lambda holds a plain pointer, so the handler has to live as long as
    // the downloader can call it.
    downloader->validate = [handler](const AdConfig& candidate) { return handler->Validate(candidate); };
    downloader->Init();
    // This is a copy, so a document that arrives later is not seen here until RefreshConfig.
    handler->config = downloader->currentConfig;
    handler->sessionDurationInfo.Refresh();
    return handler;
}

// Replaces only the document. The sub-configuration in force is a copy of its own and stays until
// the next RefreshSubConfig.
void AdConfigHandler::RefreshConfig() {
    if (AdConfigDownloader* d = downloader.Get()) config = d->currentConfig;
}

void AdConfigHandler::StartDownloader() {
    if (AdConfigDownloader* d = downloader.Get()) d->StartDownloadNewConfig();
}

// The downloader reads the address when a download starts, so this has to come before
// StartDownloader.
void AdConfigHandler::SetConfigUrl(const std::string& url) {
    if (AdConfigDownloader* d = downloader.Get()) d->configUrl = url;
}

// True as soon as the downloader has stopped waiting, which includes a failed download and a
// time-out. It does not tell that a new document arrived.
bool AdConfigHandler::IsConfigDownloaded() const {
    const AdConfigDownloader* d = downloader.Get();
    return d && d->IsFinished();
}

// The group is kept as a source document and an index instead of a pointer to the group, because
// RefreshConfig can replace the vector behind it. The range test covers a new document with fewer
// groups than the one the index was taken from.
const AdConfig::CountryGroup* AdConfigHandler::CurrentCountryGroup() const {
    if (!groupSource || groupIndex < 0 || groupIndex >= static_cast<int>(groupSource->countryGroups.size()))
        return nullptr;
    return &groupSource->countryGroups[static_cast<std::size_t>(groupIndex)];
}

// The result points into `config`, so it is good only while that document lives unchanged. Null
// means that no group covers the locale.
const AdConfig::CountryGroup* AdConfigHandler::GetBestCountryGroup(const AdConfig& config,
                                                                   const std::string& locale) {
    const auto& groups = config.countryGroups;
    // The expected form is two characters, a hyphen and two more, such as "en-US". Letters and
    // case are not checked, and the comparisons below are case-sensitive.
    if (locale.size() == 5 && locale[2] == '-') {
        // A full match anywhere in the document wins over any region or "all" entry, so it gets a
        // pass of its own.
        for (const auto& group : groups)
            if (Contains(group.countries, locale)) return &group;
        // The hyphen belongs to the region: "en-US" gives "-US", which matches an entry "es-US"
        // but not one that merely ends in "US".
        const std::string_view region(locale.data() + 2, 3);
        // Region matches and "all" rank equally here and the first group in document order is
        // taken, so an "all" group placed early hides the region groups after it.
        for (const auto& group : groups) {
            for (const std::string& entry : group.countries)
                if (entry == "all" || EndsWith(entry, region)) return &group;
        }
        return nullptr;
    }
    Logger::LogWarning(LogTag, "User locale is not in a correct format: " + locale + " (expecting xx-XX)");
    // Without a usable region only a group that names "all" can apply.
    for (const auto& group : groups)
        if (Contains(group.countries, "all")) return &group;
    return nullptr;
}

// Takes the first sub-configuration in document order whose conditions all hold and whose counters
// fit the store, else the default. More specific entries therefore have to stand before more
// general ones. The result is a copy, independent of the group.
std::optional<AdConfig::SubConfig> AdConfigHandler::GetBestSubconfig(
    const AdConfig::CountryGroup& countryGroup, const AdCounterStatus& counters, const std::string& locale,
    int* chosenIndex, bool log) {
    // -1 stands for the default as well as for no result; the returned optional tells the two
    // apart.
    if (chosenIndex) *chosenIndex = -1;
    for (std::size_t index = 0; index < countryGroup.subconfigs.size(); ++index) {
        const AdConfig::SubConfig& candidate = countryGroup.subconfigs[index];
        bool qualifies = true;
        for (const auto& condition : candidate.requiredCounters) {
            const AdCounterStatus::AdCounter* stored = counters.FindCounter(condition.counterName);
            // A counter that was never stored counts as 0. With "session>=3", a missing counter or
            // a value of 2 rules the candidate out, while "session<3" holds for both.
            if (!IsConditionSatisfied(stored ? stored->value : 0, condition.condition, condition.value)) {
                qualifies = false;
                break;
            }
        }
        if (!qualifies) continue;
        // One unusable counter rules out the whole candidate, since running without it would drop
        // one of the gates on the interstitial.
        for (const AdConfig::Counter& counter : candidate.counters) {
            if (Fits(counter, counters)) continue;
            if (log)
                Logger::LogWarning(LogTag, "Skipping config: Defined counter (" + Misfit(counter, counters));
            qualifies = false;
            break;
        }
        if (!qualifies) continue;
        if (chosenIndex) *chosenIndex = static_cast<int>(index);
        return candidate;
    }
    if (!countryGroup.defaultConfig) {
        if (log)
            Logger::LogError(
                LogTag,
                "Subconfig refresh error: No matching subconfig and no default for country: " + locale);
        return std::nullopt;
    }
    // The default is checked for counters that fit the store, but its requiredCounters are not
    // evaluated, so it applies whatever the counts are.
    for (const AdConfig::Counter& counter : countryGroup.defaultConfig->counters) {
        if (Fits(counter, counters)) continue;
        if (log) {
            Logger::LogError(LogTag,
                             "Skipping default config: Defined counter (" + Misfit(counter, counters));
            Logger::LogError(
                LogTag,
                "Subconfig refresh error: No matching subconfig and no valid default for country: " + locale);
        }
        return std::nullopt;
    }
    return countryGroup.defaultConfig;
}

// Has to list the same operators as IsConditionSatisfied: one missing here makes Validate refuse
// usable documents, and one missing there makes an accepted condition fail each time.
bool AdConfigHandler::IsKnownOperator(const std::string& op) {
    return op == ">" || op == ">=" || op == "<=" || op == "==" || op == "!=" || op == "<";
}

// `lh` is the stored count and `rh` the threshold of the document. An unknown operator counts as
// not satisfied, so it holds an ad back instead of letting it through.
bool AdConfigHandler::IsConditionSatisfied(int lh, const std::string& op, int rh) {
    if (op == ">") return lh > rh;
    if (op == ">=") return lh >= rh;
    if (op == "<=") return lh <= rh;
    if (op == "==") return lh == rh;
    if (op == "!=") return lh != rh;
    if (op == "<") return lh < rh;
    Logger::LogError(LogTag, "Unsupported op: " + op);
    return false;
}

// Loaded on first use and then kept, so the reference can serve as groupSource after the call.
const AdConfig& AdConfigHandler::BuiltIn() {
    if (!builtIn) {
        std::string error;
        builtIn = AdConfigDownloader::LoadBuiltIn(&error);
        if (!builtIn) {
            Logger::LogError(LogTag, error);
            // An empty document takes the place of one that cannot be loaded. It has no country
            // groups, so a selection from it ends in NoGroup, and the load is not tried again on
            // later calls.
            builtIn.emplace();
        }
    }
    return *builtIn;
}

// Tries one document and takes over the result only when a sub-configuration was found, so a
// failed attempt leaves the selection in force. The exception is currentSubConfigIndex, which
// GetBestSubconfig writes before it knows the outcome. `source` has to outlive the selection,
// because its address is kept.
AdConfigHandler::Selection AdConfigHandler::SelectFrom(const AdConfig& source) {
    const AdConfig::CountryGroup* group = GetBestCountryGroup(source, currentLocale);
    if (!group) {
        Logger::LogError(LogTag,
                         "Subconfig refresh error: Unsupported country and no fallback: " + currentLocale);
        return Selection::NoGroup;
    }
    std::optional<AdConfig::SubConfig> chosen =
        GetBestSubconfig(*group, counterStatus, currentLocale, &currentSubConfigIndex);
    if (!chosen) return Selection::NoSubConfig;
    groupSource = &source;
    // `group` points into this very vector, so the pointer difference is its index.
    groupIndex = static_cast<int>(group - source.countryGroups.data());
    currentSubConfigLocale.clear();
    for (const std::string& country : group->countries)
        currentSubConfigLocale += (currentSubConfigLocale.empty() ? "" : ",") + country;
    currentSubConfig = std::move(chosen);
    return Selection::Chosen;
}

// Runs the whole selection again from the current configuration, locale and counters. It is called
// after counter changes and from a timer, so the sub-configuration can change during play.
void AdConfigHandler::RefreshSubConfig() {
    Selection selection = SelectFrom(config);
    usingBuiltInFallback = false;
    if (selection != Selection::Chosen) {
        // The facade only finishes starting once a sub-configuration is in force; the built-in document
        // always yields one, so a configuration that does not is replaced by it for the selection.
        const Selection fallback = SelectFrom(BuiltIn());
        if (fallback == Selection::Chosen) {
            usingBuiltInFallback = true;
            selection = fallback;
        }
    }
    // With no group in either document the previous sub-configuration stays in force, while
    // NoSubConfig below clears it and thereby turns the interstitials off.
    if (selection == Selection::NoGroup) return;
    if (selection == Selection::NoSubConfig) {
        currentSubConfig.reset();
        groupSource = nullptr;
        groupIndex = -1;
        return;
    }
    // The enabled counters of the selection get an entry in the store now. GetBestSubconfig has
    // already checked that each can be created with its sessionOnly setting.
    bool created = false;
    for (const AdConfig::Counter& counter : currentSubConfig->counters) {
        if (!counter.enabled || counterStatus.CounterExists(counter.Name())) continue;
        counterStatus.EnsureCounterCreated(counter.Name(), counter.sessionOnly);
        created = true;
    }
    // Before the stored counters are loaded a save would overwrite them with this nearly empty
    // set, so it waits for prefsLoaded.
    if (created && prefsLoaded) SaveAdPrefs();
    Logger::Log(LogTag, std::string("Subconfig refresh finished: ") +
                            (currentSubConfigIndex < 0 ? "Using default" : "Using specific"));
}

// Shared path of the trigger, video and reset changes: `matches` picks counters of the current
// sub-configuration and `change` alters their stored entries. Without a sub-configuration nothing
// is counted.
template <class Match, class Change>
void AdConfigHandler::ChangeCounters(Match matches, Change change) {
    if (!currentSubConfig) return;
    bool matched = false;
    bool lifetime = false;
    // The selection below may replace the sub-configuration, so the counters are copied first.
    const std::vector<AdConfig::Counter> counters = currentSubConfig->counters;
    for (const AdConfig::Counter& counter : counters) {
        if (!matches(counter)) continue;
        change(*counterStatus.GetCounter(counter.Name(), true));
        matched = true;
        // Session-only counters are reset on load, so a change to them alone is not worth a write;
        // one changed lifetime counter is enough to save.
        lifetime = lifetime || !counter.sessionOnly;
    }
    if (lifetime) SaveAdPrefs();
    // Done once after the loop, so that the counters of one event are all changed before the new
    // counts choose a sub-configuration.
    if (matched) RefreshSubConfig();
}

namespace {

// Stored counters stop at the ends of an int: a wrapped count would flip every threshold it is held against.
int Saturated(int value, int amount) {
    // The sum is formed in long long, where it cannot overflow, and then clamped. 2147483647 plus
    // 1 gives 2147483648, which comes back as 2147483647.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + amount,
                                                  std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

// Trigger names are compared exactly. One counter may list several triggers, and one trigger may
// move several counters, each by `amount`.
void AdConfigHandler::IncrementCountersForTrigger(const std::string& triggerName, int amount) {
    ChangeCounters(
        [&](const AdConfig::Counter& c) { return c.enabled && Contains(c.triggers, triggerName); },
        [amount](AdCounterStatus::AdCounter& stored) { stored.value = Saturated(stored.value, amount); });
}

// The count may go below zero: from 0 it becomes -1, and a ">=" threshold then takes one more step
// to reach.
void AdConfigHandler::DecrementCountersOnVideoShow() {
    ChangeCounters([](const AdConfig::Counter& c) { return c.decrementedByRewardedVideo; },
                   [](AdCounterStatus::AdCounter& stored) { stored.value = Saturated(stored.value, -1); });
}

void AdConfigHandler::ResetCountersOnEntryShow() {
    ChangeCounters([](const AdConfig::Counter& c) { return c.resetOnEntryShow; },
                   [](AdCounterStatus::AdCounter& stored) { stored.value = 0; });
}

void AdConfigHandler::ResetCountersOnIngameShow() {
    ChangeCounters([](const AdConfig::Counter& c) { return c.resetOnShow; },
                   [](AdCounterStatus::AdCounter& stored) { stored.value = 0; });
}

// Counts a launch once; the flag makes later calls do nothing. It belongs after LoadAdPrefs, which
// would discard an earlier increment while the flag still blocks another.
void AdConfigHandler::IncrementSessionCounter() {
    if (alreadyIncrementedSessionCounter) return;
    alreadyIncrementedSessionCounter = true;
    counterStatus.EnsureCounterCreated(SessionCounterName, false);
    counterStatus.IncrementCounter(SessionCounterName, 1);
    SaveAdPrefs();
    RefreshSubConfig();
}

// Changes the count only in memory. Saving and selecting again are left to the timers in Update,
// so that play time does not cause a write at each step.
void AdConfigHandler::IncrementSessionTimeCounter(int count) {
    counterStatus.EnsureCounterCreated(SessionTimeCounterName, false);
    counterStatus.IncrementCounter(SessionTimeCounterName, count);
}

void AdConfigHandler::Update() {
    if (!firstSceneLoaded || !sessionDurationEnabled) return;
    SessionDurationInfo& info = sessionDurationInfo;
    // Time per frame is capped at one second, so a long stall, such as a return from the
    // background, is not counted as play time in full.
    const float dt = std::min(engine::Time::UnscaledDeltaTime(), 1.0f);
    info.duration += dt;
    info.timeUntilIncrement -= dt;
    if (info.timeUntilIncrement <= 0.0f) {
        IncrementSessionTimeCounter(info.timeUnitsToIncrement);
        // The period is added to what is left instead of being assigned, so the overshoot carries
        // over: with a period of 10 s, a timer at -0.2 restarts at 9.8 and the average rate stays
        // right.
        info.timeUntilIncrement += info.incrementTime;
    }
    // Saving and refreshing come after the increment, so when the timers run out in the same frame
    // both work with the new count.
    info.timeUntilSave -= dt;
    if (info.timeUntilSave <= 0.0f) {
        SaveAdPrefs();
        info.timeUntilSave += info.saveTime;
    }
    info.timeUntilRefresh -= dt;
    if (info.timeUntilRefresh <= 0.0f) {
        RefreshSubConfig();
        info.timeUntilRefresh += info.configRefreshTime;
    }
}

// Replaces counterStatus with the stored counters, from the custom load method or the platform
// preferences. Absent or unreadable data gives an empty set, not a failure.
void AdConfigHandler::LoadAdPrefs() {
    if (!prefsReady) {
        Logger::LogError(LogTag, "Prefs not ready, ignoring load");
        return;
    }
    std::string text;
    if (isUsingCustomPrefs) {
        if (customLoadDelegate)
            text = customLoadDelegate(counterPrefsKey);
        else
            Logger::LogError(LogTag, "Counter load failure: Null custom loading method");
    } else {
        text = platform::Prefs::Current().GetString(counterPrefsKey, "");
    }
    Logger::Log(LogTag, "Loaded ad counter status: " + text);
    std::string error;
    std::optional<AdCounterStatus> loaded = AdCounterStatus::FromJson(text, &error);
    // An empty text is the normal state before the first save, so only a non-empty one that fails
    // to parse is reported.
    if (!loaded && !text.empty())
        Logger::LogError(LogTag, "Stored counters are unreadable, starting empty: " + error);
    counterStatus = loaded ? std::move(*loaded) : AdCounterStatus{};
    // The launch and play-time counters always live for the installation, whatever an old copy says.
    for (const std::string& reserved : {SessionCounterName, SessionTimeCounterName}) {
        if (AdCounterStatus::AdCounter* counter = counterStatus.GetCounter(reserved, false))
            counter->sessionOnly = false;
    }
    // Has to follow the loop above: a reserved counter stored as session-only would otherwise be
    // reset along with the real session counters.
    counterStatus.ResetAllSessionCounters();
    // Set before the refresh, so that counters created by the new selection are saved at once.
    prefsLoaded = true;
    RefreshSubConfig();
}

// Writes all counters as one JSON text under counterPrefsKey. While the preferences are not ready
// the call is refused, and the counts stay in memory.
void AdConfigHandler::SaveAdPrefs() {
    if (!prefsReady) {
        Logger::LogError(LogTag, "Prefs not ready, ignoring save");
        return;
    }
    const std::string text = counterStatus.ToJson();
    if (isUsingCustomPrefs) {
        if (customSaveDelegate)
            customSaveDelegate(counterPrefsKey, text);
        else
            Logger::LogError(LogTag, "Counter save failure: Null custom saving method");
        return;
    }
    platform::Prefs::Current().SetString(counterPrefsKey, text);
    // The platform store is flushed here; with custom preferences, keeping the text is up to the
    // delegate, and this point is not reached.
    platform::Prefs::Current().Save();
}

// Switches loading and saving to the given methods. Clearing prefsReady makes both refuse to work
// until it is set again, so the counters have to be loaded anew from the new store after that.
void AdConfigHandler::SetCustomPrefsMethods(SaveMethod saveMethod, LoadMethod loadMethod) {
    isUsingCustomPrefs = true;
    prefsReady = false;
    customSaveDelegate = std::move(saveMethod);
    customLoadDelegate = std::move(loadMethod);
}

void AdConfigHandler::SetSessionDurationEnabled(bool enabled) {
    sessionDurationEnabled = enabled;
}

// Refresh runs after all three periods are assigned. `sendTime` is the period between saves.
void AdConfigHandler::SetSessionDurationTimings(float incrementTime, float refreshTime, float sendTime) {
    sessionDurationInfo.incrementTime = incrementTime;
    sessionDurationInfo.configRefreshTime = refreshTime;
    sessionDurationInfo.saveTime = sendTime;
    sessionDurationInfo.Refresh();
}

bool AdConfigHandler::IsIngameInterstitialActive(const std::string& triggerName) const {
    return currentSubConfig && Contains(currentSubConfig->showTriggers, triggerName);
}

// Until the first in-game interstitial was shown the threshold is firstCounter, afterwards it is
// counter. With firstCounter 3, counter 5 and ">=", a value of 4 is enough for the first
// interstitial but not for the next.
bool AdConfigHandler::IsCounterSatisfied(const AdConfig::Counter& counter) const {
    const int threshold = firstGameInterstitialShown ? counter.counter : counter.firstCounter;
    return IsConditionSatisfied(GetCounterValue(counter.Name()), counter.comparison, threshold);
}

// Disabled counters do not gate anything, and a sub-configuration without counters is satisfied.
// No sub-configuration at all is not.
bool AdConfigHandler::AreAllCountersSatisfied() const {
    if (!currentSubConfig) return false;
    for (const AdConfig::Counter& counter : currentSubConfig->counters)
        if (counter.enabled && !IsCounterSatisfied(counter)) return false;
    return true;
}

// The trigger has to be listed and all enabled counters satisfied. The counters are shared by all
// show triggers, not held per trigger.
bool AdConfigHandler::CanShowIngameInterstitial(const std::string& triggerName) const {
    return IsIngameInterstitialActive(triggerName) && AreAllCountersSatisfied();
}

bool AdConfigHandler::AreAnyIngameInterstitialsActive() const {
    return currentSubConfig && !currentSubConfig->showTriggers.empty();
}

bool AdConfigHandler::IsEntryInterstitialEnabled() const {
    return currentSubConfig && currentSubConfig->entryEnabled;
}

// An unknown counter reads as 0, the same rule GetBestSubconfig applies to its conditions.
int AdConfigHandler::GetCounterValue(const std::string& name) const {
    const AdCounterStatus::AdCounter* counter = counterStatus.FindCounter(name);
    return counter ? counter->value : 0;
}

// Gives the first reason against a downloaded document, or none. It covers all groups and
// sub-configurations, not just those for this locale, because the stored document may later be
// used with another locale or other counts.
std::optional<std::string> AdConfigHandler::Validate(const AdConfig& candidate) const {
    auto saneSeconds = [](int seconds, int most) { return seconds >= 0 && seconds <= most; };
    // Both ends are allowed: 0 to 30 seconds for the ad time-outs and 0 to 600 for the custom
    // preferences.
    if (!saneSeconds(candidate.remoteTimeout, 30) || !saneSeconds(candidate.snrTimeout, 30) ||
        !saneSeconds(candidate.snrIngameTimeout, 30) || !saneSeconds(candidate.snrRewardedTimeout, 30) ||
        !saneSeconds(candidate.customPrefsTimeout, 600))
        return "a time-out outside its range";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. A missing or empty address is accepted.
    if (candidate.HasConfigUrl() && candidate.remoteConfigUrl->rfind("https://", 0) != 0)
        return "remoteConfigUrl is not an https address: " + *candidate.remoteConfigUrl;
    auto checkSubConfig = [](const AdConfig::SubConfig& sub) -> std::optional<std::string> {
        for (const auto& condition : sub.requiredCounters)
            if (!IsKnownOperator(condition.condition))
                return "unknown operator \"" + condition.condition + "\"";
        for (const auto& counter : sub.counters) {
            if (!IsKnownOperator(counter.comparison))
                return "unknown operator \"" + counter.comparison + "\"";
            if (counter.Name().empty()) return std::string("a counter without a name");
            if (IsReserved(counter.Name()) && counter.sessionOnly)
                return "the counter " + counter.Name() + " cannot be session-only";
        }
        return std::nullopt;
    };
    for (const auto& group : candidate.countryGroups) {
        for (const auto& sub : group.subconfigs)
            if (auto problem = checkSubConfig(sub)) return problem;
        if (group.defaultConfig)
            if (auto problem = checkSubConfig(*group.defaultConfig)) return problem;
    }
    // A trial selection with the present locale and counters, without changing the selection in
    // force. The built-in fallback is not consulted, so the document has to yield a
    // sub-configuration by itself.
    const AdConfig::CountryGroup* group = GetBestCountryGroup(candidate, currentLocale);
    if (!group || !GetBestSubconfig(*group, counterStatus, currentLocale, nullptr, false))
        return "no sub-configuration for " + currentLocale;
    return std::nullopt;
}

// One line per counter, for example "[g][e]levels 2>=3 -> False": lifetime, enabled, value 2
// against the threshold that applies now. "[s]" marks a session-only counter.
std::string AdConfigHandler::GetCounterDebugString(const AdConfig::Counter& counter) const {
    const int threshold = firstGameInterstitialShown ? counter.counter : counter.firstCounter;
    return std::string(counter.sessionOnly ? "[s]" : "[g]") + (counter.enabled ? "[e]" : "[!e]") +
           counter.Name() + " " + std::to_string(GetCounterValue(counter.Name())) + counter.comparison +
           std::to_string(threshold) + " -> " + Bool(IsCounterSatisfied(counter));
}

std::string AdConfigHandler::GetDebugString() const {
    std::string text = "Subconfig locale: " + currentSubConfigLocale;
    const AdConfig::CountryGroup* group = CurrentCountryGroup();
    // Without a current group the list of sub-configurations is left out and the text goes on with
    // what is in force.
    if (group) {
        for (std::size_t i = 0; i < group->subconfigs.size(); ++i) {
            text += "\nSubconfig " + std::to_string(i);
            const auto& sub = group->subconfigs[i];
            if (sub.requiredCounters.empty()) text += "\n(No counters)";
            for (const auto& condition : sub.requiredCounters)
                text += "\n\\- " + condition.ToString();
        }
    }
    if (currentSubConfig && currentSubConfigIndex < 0) text += "\n<color=#EE4422>Default [Current]</color>";
    text += "\n--------";
    if (!currentSubConfig) return text;
    text += std::string("\nEntry enabled: ") + Bool(currentSubConfig->entryEnabled) + "\nShow triggers: ";
    if (currentSubConfig->showTriggers.empty()) text += "None";
    for (const std::string& trigger : currentSubConfig->showTriggers)
        text += "\n \\- " + trigger;
    text += "\n\nCurrent ingame conditions:";
    for (const auto& counter : currentSubConfig->counters) {
        text += "\n" + GetCounterDebugString(counter) + "\n \\- Triggers: ";
        for (std::size_t i = 0; i < counter.triggers.size(); ++i)
            text += (i ? "," : "") + counter.triggers[i];
    }
    text += "\nUnused counters:";
    for (const auto& [name, stored] : counterStatus.Counters()) {
        // A stored counter is unused when the current sub-configuration neither gates on it nor
        // requires it. Other sub-configurations may still refer to it.
        bool used = false;
        for (const auto& counter : currentSubConfig->counters)
            used = used || counter.Name() == name;
        for (const auto& condition : currentSubConfig->requiredCounters)
            used = used || condition.counterName == name;
        if (!used)
            text += "\n \\- " + std::string(stored.sessionOnly ? "[s]" : "[g]") + name + " " +
                    std::to_string(stored.value);
    }
    return text;
}

}  // namespace Zarn::Ads::Internal
