/*
 * Covers the ad configuration from its JSON form, through the choice of country group and
 * sub-configuration, to the counters that decide when an interstitial may show. Counters live in
 * the preferences as JSON, so a new handler on the same preferences acts as another launch, with
 * session-only values starting again. Those counters feed back into the choice of
 * sub-configuration, which is why the handler gets its configuration first, then loads the stored
 * counters, then counts the launch.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdConfigHandler.h"
#include "game/ads/AdCounterStatus.h"
#include "game/ads/networks/Logger.h"
#include "platform/prefs/Prefs.h"

namespace {

using Zarn::Ads::Internal::AdConfig;
using Zarn::Ads::Internal::AdConfigHandler;
using Zarn::Ads::Internal::AdCounterStatus;
using Zarn::Ads::Internal::Logger;

// EXPECT is used because ASSERT returns without a value and does not compile in a function that
// returns one. After a failed parse the caller goes on with a default configuration.
AdConfig Parse(const std::string& text) {
    std::string error;
    std::optional<AdConfig> config = AdConfig::FromJson(text, &error);
    EXPECT_TRUE(config) << error;
    return config.value_or(AdConfig{});
}

// One interstitial counter of a run: the first show after `first` race starts, later ones after `again`.
const char* const kGameplayConfig = R"({"countryGroups":[{"countries":["all"],"subconfigs":[
    {"requiredCounters":[{"counterName":"session","value":3,"condition":">="}],"entryEnabled":true,
     "showTriggers":["trigger_interstitial"]}],
  "defaultConfig":{"showTriggers":["trigger_interstitial"],"counters":[
    {"name":"gameplay","triggers":["counter_gameplay"],"firstCounter":1,"counter":3,"resetOnShow":true,
     "sessionOnly":true},
    {"name":"videos","decrementedByRewardedVideo":true,"enabled":false}]}}]})";

TEST(AdConfigFormat, MissingMembersKeepDefaultsUnknownOnesAreSkippedAndWrongTypesReject) {
    // The member "future" is unknown and skipped. The group names no countries and so applies to
    // "all".
    const AdConfig config = Parse(R"({"id":"x","future":{"a":1},"countryGroups":[{"subconfigs":[{}]}]})");
    EXPECT_EQ(config.remoteTimeout, 5);
    EXPECT_EQ(config.customPrefsTimeout, 60);
    ASSERT_EQ(config.countryGroups.size(), 1u);
    EXPECT_EQ(config.countryGroups[0].countries, std::vector<std::string>{"all"});
    ASSERT_TRUE(config.countryGroups[0].defaultConfig);
    const auto& condition = AdConfig::SubConfigCondition{};
    EXPECT_EQ(condition.ToString(), "new>=0");

    // In turn: text for a number, a fraction for a whole number, an object for a list, a document
    // cut short and a number for a boolean. Values are not converted, and one wrong member rejects
    // everything.
    for (const char* bad : {R"({"remoteTimeout":"5"})", R"({"snrTimeout":2.5})", R"({"countryGroups":{}})",
                            "{", R"({"countryGroups":[{"subconfigs":[{"entryEnabled":1}]}]})"})
        EXPECT_FALSE(AdConfig::FromJson(bad)) << bad;
}

TEST(AdConfigFormat, WritesEveryMemberWithUnsetStringsAsNullAndReadsItBack) {
    AdConfig config = Parse(kGameplayConfig);
    const std::string compact = config.ToJson(false);
    EXPECT_EQ(
        compact.rfind(R"({"id":null,"remoteConfigUrl":null,"mediationSwitch":null,"appVersionNoAds":[])", 0),
        0u)
        << compact;
    // This works as a check for compact output because no string in the document contains a blank.
    EXPECT_EQ(compact.find(' '), std::string::npos);
    // Reading the output back and writing it again must give the same text, so nothing is lost on
    // the way.
    EXPECT_EQ(Parse(compact).ToJson(false), compact);
    EXPECT_NE(config.ToJson(true).find('\n'), std::string::npos);
}

TEST(AdConfigSelection, CountryGroupByLocaleThenRegionOrCatchAllInDocumentOrder) {
    const AdConfig config = Parse(R"({"countryGroups":[{"countries":["en-US"]},{"countries":["all"]},
                                     {"countries":["-CA","fr-FR"]}]})");
    struct Case {
        const char* locale;
        int group;
    };
    // An exact locale wins wherever it stands: "fr-FR" takes group 2 although the catch-all comes
    // earlier. Region and catch-all entries rank equally and go by document order, so "fr-CA"
    // stops at "all" in group 1 before it reaches "-CA" in group 2.
    for (const Case& c : {Case{"en-US", 0}, Case{"fr-CA", 1}, Case{"fr-FR", 2}, Case{"fr", 1}, Case{"", 1}}) {
        const AdConfig::CountryGroup* group = AdConfigHandler::GetBestCountryGroup(config, c.locale);
        ASSERT_NE(group, nullptr) << c.locale;
        // The returned pointer points into the configuration's own list, so subtracting the list's
        // start gives the index.
        EXPECT_EQ(group - config.countryGroups.data(), c.group) << c.locale;
    }
    const AdConfig regional = Parse(R"({"countryGroups":[{"countries":["-CA"]}]})");
    EXPECT_NE(AdConfigHandler::GetBestCountryGroup(regional, "en-CA"), nullptr);
    EXPECT_EQ(AdConfigHandler::GetBestCountryGroup(regional, "fr"), nullptr)
        << "no catch-all for a bad locale";
}

TEST(AdConfigSelection, OperatorsAndTheUnsupportedOne) {
    std::vector<std::string> errors;
    // The sink writes into a local list, so it is taken out again before the test ends.
    Logger::SetSinkForTests(
        [&](Logger::Level, std::string_view, std::string_view message) { errors.emplace_back(message); });
    struct Case {
        const char* op;
        bool twoThree, threeThree;
    };
    // The two columns hold the results of 2 op 3 and 3 op 3, which tells the strict operators from
    // the inclusive ones.
    for (const Case& c : {Case{">", false, false}, Case{">=", false, true}, Case{"<=", true, true},
                          Case{"==", false, true}, Case{"!=", true, false}, Case{"<", true, false}}) {
        EXPECT_EQ(AdConfigHandler::IsConditionSatisfied(2, c.op, 3), c.twoThree) << c.op;
        EXPECT_EQ(AdConfigHandler::IsConditionSatisfied(3, c.op, 3), c.threeThree) << c.op;
    }
    // With ">=" this would be true, so the false comes from the unknown operator and not from the
    // numbers.
    EXPECT_FALSE(AdConfigHandler::IsConditionSatisfied(3, "=>", 1));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Unsupported op: =>");
    Logger::SetSinkForTests({});
}

class AdCountersTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Prefs::Install(nullptr); }

    // Plays one launch. The preferences are kept between calls, and the stored counters are loaded
    // before the launch is counted, so the count continues from the last one. Each call adds a new
    // object and moves the pointer; earlier handlers stay in the engine.
    AdConfigHandler& Handler(const char* document) {
        handler = &engine.CreateObject("handler").AddComponent<AdConfigHandler>();
        handler->config = Parse(document);
        handler->currentLocale = "en-GB";
        handler->LoadAdPrefs();
        handler->IncrementSessionCounter();
        return *handler;
    }

    engine::Engine engine;
    AdConfigHandler* handler = nullptr;
};

// Signed overflow is undefined in C++, so a counter at either end of the range has to stay there
// instead of wrapping.
TEST_F(AdCountersTest, CountersStopAtTheEndsOfAnInt) {
    AdConfigHandler& h = Handler(kGameplayConfig);
    h.counterStatus.SetCounterValue("gameplay", INT_MAX);
    h.counterStatus.SetCounterValue("videos", INT_MIN);
    h.IncrementCountersForTrigger("counter_gameplay", 1);
    h.DecrementCountersOnVideoShow();
    EXPECT_EQ(h.GetCounterValue("gameplay"), INT_MAX);
    EXPECT_EQ(h.GetCounterValue("videos"), INT_MIN);
}

TEST_F(AdCountersTest, LaunchCounterChoosesTheSessionSubConfigFromTheThirdLaunch) {
    for (int launch = 1; launch <= 3; ++launch) {
        AdConfigHandler& h = Handler(kGameplayConfig);
        EXPECT_EQ(h.GetCounterValue("session"), launch);
        // The sub-configuration needs a "session" value of at least 3. Launches 1 and 2 get the
        // default one, which does not enable the entry interstitial.
        EXPECT_EQ(h.IsEntryInterstitialEnabled(), launch >= 3) << "launch " << launch;
    }
}

TEST_F(AdCountersTest, FirstThresholdThenRegularOneAndSessionOnlyValuesRestartEachLoad) {
    AdConfigHandler& h = Handler(kGameplayConfig);
    EXPECT_FALSE(h.CanShowIngameInterstitial("trigger_interstitial"));
    // The first threshold is 1, so a single race start is enough: 0 is refused above and 1 is
    // accepted below.
    h.IncrementCountersForTrigger("counter_gameplay", 1);
    EXPECT_TRUE(h.CanShowIngameInterstitial("trigger_interstitial"));
    EXPECT_FALSE(h.CanShowIngameInterstitial("trigger_menu"))
        << "not a show trigger of the sub-configuration";

    h.ResetCountersOnIngameShow();
    // From here on the regular threshold of 3 applies in place of the first one. After the reset
    // the loop is refused at 0, 1 and 2 race starts, and the third start allows the show.
    h.firstGameInterstitialShown = true;
    for (int race = 1; race <= 3; ++race) {
        EXPECT_FALSE(h.CanShowIngameInterstitial("trigger_interstitial")) << race;
        h.IncrementCountersForTrigger("counter_gameplay", 1);
    }
    EXPECT_TRUE(h.CanShowIngameInterstitial("trigger_interstitial"));

    // Disabled counters still go down with every video, without a floor.
    h.DecrementCountersOnVideoShow();
    h.DecrementCountersOnVideoShow();
    // Two videos take the counter from 0 to -2. "gameplay" is not marked as decremented by videos
    // and stays at 3.
    EXPECT_EQ(h.GetCounterValue("videos"), -2);
    EXPECT_EQ(h.GetCounterValue("gameplay"), 3);

    AdConfigHandler& next = Handler(kGameplayConfig);
    EXPECT_EQ(next.GetCounterValue("gameplay"), 0) << "session-only";
    EXPECT_EQ(next.GetCounterValue("videos"), -2) << "kept for the installation";
}

TEST_F(AdCountersTest, CounterWhoseScopeDisagreesWithTheStoreSkipsTheSubConfig) {
    // The store calls "gameplay" a lifetime counter while the configuration calls it session-only.
    // The other sub-configuration is out as well, since it needs three launches and this is the
    // first. The stored 4 is left untouched.
    platform::Prefs::Current().SetString(
        "AdM_Counters", R"({"counters":{"gameplay":{"name":"gameplay","value":4,"sessionOnly":false}}})");
    AdConfigHandler& h = Handler(kGameplayConfig);
    EXPECT_FALSE(h.IsConfigReady()) << "the only candidate declares gameplay session-only";
    EXPECT_EQ(h.GetCounterValue("gameplay"), 4);
}

TEST_F(AdCountersTest, UnreadableStoredCountersReadAsAnEmptyStoreAndReservedOnesStayLifetime) {
    // The value is text instead of a number, so the whole store is dropped and counting starts
    // over: 0 + 1 = 1.
    platform::Prefs::Current().SetString("AdM_Counters", R"({"counters":{"session":{"value":"many"}}})");
    EXPECT_EQ(Handler(kGameplayConfig).GetCounterValue("session"), 1);

    // As a session-only value the 7 would be lost on loading. It is kept and counted up to 8, and
    // the flag is corrected in the store too.
    platform::Prefs::Current().SetString(
        "AdM_Counters", R"({"counters":{"session":{"name":"session","value":7,"sessionOnly":true}}})");
    AdConfigHandler& h = Handler(kGameplayConfig);
    EXPECT_EQ(h.GetCounterValue("session"), 8) << "a launch counter stored as session-only is still counted";
    const std::optional<AdCounterStatus> stored =
        AdCounterStatus::FromJson(platform::Prefs::Current().GetString("AdM_Counters"));
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->FindCounter("session")->sessionOnly);
}

TEST_F(AdCountersTest, PlayTimeCountsOnceTheFirstSceneIsLoadedAndSavesAtOnce) {
    AdConfigHandler& h = Handler(kGameplayConfig);
    // Frames before the first scene do not count, however many pass.
    engine.Run(10);
    EXPECT_EQ(h.GetCounterValue("session_time"), 0);
    h.firstSceneLoaded = true;
    engine.Step();
    EXPECT_EQ(h.GetCounterValue("session_time"), 1);
    EXPECT_NE(platform::Prefs::Current().GetString("AdM_Counters").find("session_time"), std::string::npos);
    // At sixty frames a second, 120 frames are two seconds. With the 1 already counted on the
    // first step, that makes 3.
    engine.Run(120);
    EXPECT_EQ(h.GetCounterValue("session_time"), 3);
}

TEST_F(AdCountersTest, ValidationRefusesWhatCouldNotRunHere) {
    AdConfigHandler& h = Handler(kGameplayConfig);
    // Validation returns a value only when it refuses, so false means accepted.
    EXPECT_FALSE(h.Validate(Parse(kGameplayConfig)));
    // These documents all parse, so each refusal comes from validation: no group for "en-GB", a
    // negative time-out, one that is too long, the remote address, an unknown operator, and a
    // launch counter declared session-only.
    for (const char* bad : {
             R"({"countryGroups":[{"countries":["de-DE"]}]})",
             R"({"remoteTimeout":-1,"countryGroups":[{}]})",
             R"({"snrTimeout":3600,"countryGroups":[{}]})",
             R"({"remoteConfigUrl":"http://example.invalid/c.json","countryGroups":[{}]})",
             R"({"countryGroups":[{"defaultConfig":{"counters":[{"name":"g","comparison":"=>"}]}}]})",
             R"({"countryGroups":[{"defaultConfig":{"counters":[{"name":"session","sessionOnly":true}]}}]})",
         })
        EXPECT_TRUE(h.Validate(Parse(bad))) << bad;
}

TEST_F(AdCountersTest, NoSelectableSubConfigFallsBackToTheBuiltInOne) {
    // No country group fits "en-GB" here, and the built-in configuration steps in. That differs
    // from a group that fits but whose sub-configurations are all skipped, which leaves the
    // handler not ready.
    AdConfigHandler& h = Handler(R"({"countryGroups":[{"countries":["de-DE"]}]})");
    EXPECT_TRUE(h.IsConfigReady());
    EXPECT_TRUE(h.usingBuiltInFallback);
}

}  // namespace
