/*
 * Follows a birth date through the age gate: the date gives an age, and the age together with the
 * app's rating gives the content ceiling that ad requests use. A configuration document can
 * replace the rating and thresholds; it is parsed, cached in a file, read back when offline, or
 * replaced by a built-in default. The window is where the player enters the date. Ages depend on
 * today, so the clock is fixed, and the static configuration and parameters are reset around every
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdParameters.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/AgeTagWindow.h"
#include "game/data/DataTestSupport.h"
#include "platform/files/Files.h"
#include "platform/http/Settings.h"
#include "platform/prefs/Prefs.h"

namespace {

using namespace std::chrono;
using Zarn::Ads::AdHelper;
using Zarn::Ads::AdParameters;
using Zarn::Ads::AgeTagConfig;
using Zarn::Ads::AgeTagManager;
using Zarn::Ads::AgeTagWindow;
using Filter = AdHelper::AdContentFiltering;

// A usable document whose values the tests rely on: a child-treatment threshold of 13, a consent
// threshold of -1 that switches that tag off, and a default age of 21, which the selector
// "custom_age" stands for when the player is younger than the rating.
constexpr const char* kM17Document =
    R"({"SystemEnabled": true, "AutoComplete": true, "TagForChildDirectedTreatment": 13,
        "tag_for_under_age_of_consent": -1, "DefaultDate": "01.02.2003", "DefaultAge": 21, "ESRB": "M17+",
        "Scenarios": {"age<rating": "custom_age", "age=rating": "user_age", "age>rating": "content_rating"}})";

class AgeGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Today is 15 June 2026 on the device.
        engine::WallClock::SetFixed(sys_days{year{2026} / June / 15} + hours(12));
        engine::WallClock::SetUtcOffset(seconds(0));
        AgeTagManager::ResetForTests();
        AdParameters::current = AdParameters{};
        // Set after the parameters are replaced, which would otherwise wipe it. Tests that need
        // another rating overwrite it.
        AdParameters::current.applicationContentRating = "T";
    }
    void TearDown() override {
        engine::WallClock::UseSystem();
        AgeTagManager::ResetForTests();
        AdParameters::current = AdParameters{};
    }

    // Stores the age and the filter through SetAgeFilter, then reads the filter back. The result
    // also depends on the rating in force at the time of the call.
    static Filter CeilingFor(AdHelper::Date birth) {
        AdHelper::SetAgeFilter(birth);
        return AdHelper::AdContentFilteringVal();
    }

    // Declared before the engine, so the engine and its components are destroyed while the
    // temporary folders still exist.
    datatest::TempFolders folders;
    engine::Engine engine;
};

TEST_F(AgeGateTest, BirthDateGivesAgeAndCeiling) {
    struct Case {
        AdHelper::Date birth;
        const char* rating;
        int age;
        Filter ceiling;
    };
    for (const Case& c : {
             Case{{15, 6, 2016}, "T", 10, Filter::PG},  // younger than the rating: the age decides
             Case{{15, 6, 2006}, "T", 20, Filter::T},   // older: the app's rating decides
             Case{{15, 6, 2021}, "T", 5, Filter::G},
             Case{{14, 6, 2026}, "T", 0, Filter::G},    // born yesterday
             Case{{16, 6, 2000}, "T", 25, Filter::T},   // birthday tomorrow: one year less
             Case{{1, 1, 1990}, "XYZ", 36, Filter::G},  // an unknown rating reads as the strictest
         }) {
        SCOPED_TRACE(std::to_string(c.birth.day) + "." + std::to_string(c.birth.month) + "." +
                     std::to_string(c.birth.year) + " " + c.rating);
        // The rating must be in place before CeilingFor, which weighs the age against it. GetAge
        // below then reads the age that the same call stored.
        AdParameters::current.applicationContentRating = c.rating;
        EXPECT_EQ(CeilingFor(c.birth), c.ceiling);
        EXPECT_EQ(AgeTagManager::GetAge(), c.age);
    }
}

TEST_F(AgeGateTest, AConfigurationNeverRaisesTheCeilingAboveTheAge) {
    AgeTagManager& manager = engine::CreateObject("Ads").AddComponent<AgeTagManager>();
    // Parsing replaces the T set by the fixture with the document's own rating.
    manager.ParseData(kM17Document);
    ASSERT_EQ(AdParameters::current.applicationContentRating, "M17+");
    // Ten years old under an M17+ rating: "custom_age" names 21, the child still gets PG.
    EXPECT_EQ(CeilingFor({15, 6, 2016}), Filter::PG);
    EXPECT_EQ(AdHelper::AgeSelector("custom_age", 10), 21);
    // A selector that is not known gives 3 for a ten-year-old, so a bad scenario text leads to a
    // stricter ceiling and not to a looser one.
    EXPECT_EQ(AdHelper::AgeSelector("anything", 10), 3);
}

TEST_F(AgeGateTest, DownloadedDocumentIsCachedAsReceivedAndReadBackOffline) {
    AgeTagManager& manager = engine::CreateObject("Ads").AddComponent<AgeTagManager>();
    manager.ParseData(kM17Document);
    EXPECT_TRUE(AgeTagManager::isConfigSet);
    EXPECT_EQ(AgeTagManager::GetCurrentConfig().ESRB, "M17+");
    // The file holds the received text character for character, not a rewritten form of the parsed
    // values.
    EXPECT_EQ(platform::Files::ReadText(folders.CacheFile("AgeConfig/AgeConfig.txt")), kM17Document);

    // Clears the configuration in memory, so that the values checked below can only come from the
    // cached file.
    AgeTagManager::ResetForTests();
    int offlineEvents = 0;
    auto key = AgeTagManager::NoInternetConnection.Subscribe([&] { ++offlineEvents; });
    // The callback answers whether there is a connection. On false the event is raised once and
    // the cache is loaded within the call, with no frame needed.
    manager.DownloadAndSetConfig([] { return false; });
    AgeTagManager::NoInternetConnection.Unsubscribe(key);
    EXPECT_EQ(offlineEvents, 1);
    EXPECT_TRUE(AgeTagManager::isConfigSet);
    EXPECT_EQ(AgeTagManager::GetCurrentConfig().ESRB, "M17+");
    EXPECT_EQ(AgeTagManager::GetCurrentConfig().DefaultDate, "01.02.2003");
}

TEST_F(AgeGateTest, UnusableDocumentsAndAddressesFallBack) {
    AgeTagManager& manager = engine::CreateObject("Ads").AddComponent<AgeTagManager>();
    // The texts fail in different ways: no JSON at all, a rating without scenarios, the unknown
    // rating "Z", and text where a boolean belongs.
    for (const char* text : {"not json", R"({"esrb": "E"})", R"({"esrb": "Z", "scenarios": {}})",
                             R"({"systemenabled": "yes"})"}) {
        SCOPED_TRACE(text);
        AgeTagManager::ResetForTests();
        manager.ParseData(text);
        // Set even for a refused document, so code waiting for a configuration can go on.
        EXPECT_TRUE(AgeTagManager::isConfigSet);
        EXPECT_EQ(AgeTagManager::GetCurrentConfig().DefaultDate, "24.05.1998") << "the built-in default";
        // Refused text never reaches the cache, so a later offline start cannot read it back.
        EXPECT_FALSE(platform::Files::ReadText(folders.CacheFile("AgeConfig/AgeConfig.txt")));
    }
    // Unset is offline; a plain http address is refused: both end on the default without waiting.
    for (const char* address : {"", "http://127.0.0.1:1/age.json"}) {
        AgeTagManager::ResetForTests();
        platform::http::Settings::Set(AgeTagManager::ConfigSetting, address);
        manager.DownloadAndSetConfig([] { return true; });
        EXPECT_TRUE(AgeTagManager::isConfigSet) << address;
        EXPECT_EQ(AgeTagManager::GetCurrentConfig().ESRB, "E");
    }
}

TEST_F(AgeGateTest, NetworkFlagsFollowTheThresholds) {
    AgeTagManager& manager = engine::CreateObject("Ads").AddComponent<AgeTagManager>();
    // Nothing is cached yet, so this gives the built-in default, whose system switch is off.
    manager.LoadLastOrDefault();
    AgeTagManager::SetAge(5);
    EXPECT_FALSE(AdHelper::GetTagForChildDirectedTreatmentVal()) << "system off: not reported";
    manager.ParseData(kM17Document);
    // The threshold counts as inside: -1 and 13 are reported as child-directed, 14 is not.
    for (int age : {-1, 13, 14}) {
        AgeTagManager::SetAge(age);
        EXPECT_EQ(AdHelper::GetTagForChildDirectedTreatmentVal(), age <= 13) << age;
        EXPECT_FALSE(AdHelper::Gettag_for_under_age_of_consentVal()) << "threshold -1: never reported";
    }
}

TEST_F(AgeGateTest, WindowPreselectsTheDefaultDateAndRefusesWrongDates) {
    // Must be set before the window's first frame, in which it picks its default date from the
    // configuration.
    AgeTagManager::currentConfig = AgeTagManager::DefaultConfig();
    AgeTagWindow& window = engine::CreateObject("Window").AddComponent<AgeTagWindow>();
    engine.Step();
    // Going back 150 years from 2026 with both ends included gives 151 entries.
    EXPECT_EQ(window.year.options.size(), 151u);
    EXPECT_EQ(window.day.Shown() + "." + window.month.Shown() + "." + window.year.Shown(), "24.05.1998");

    window.Show();
    struct Case {
        int d, m, y;
        bool accepted;
    };
    // The dates are a day that does not exist, today, and yesterday. A refused date leaves the
    // window open for another try, so the accepted one, which closes it, comes last.
    for (const Case& c : {Case{31, 2, 2000, false}, Case{15, 6, 2026, false}, Case{14, 6, 2026, true}}) {
        window.Select(c.d, c.m, c.y);
        window.SetAge();
        EXPECT_EQ(window.isShown, !c.accepted) << c.d << "." << c.m << "." << c.y;
    }

    // Only day.month.year with dots and a four-digit year is read; these differ in separator,
    // order and length of the year.
    for (const char* unreadable : {"24/05/1998", "1998.05.24", "24.05.98"}) {
        AgeTagConfig config = AgeTagManager::DefaultConfig();
        config.DefaultDate = unreadable;
        AgeTagManager::currentConfig = config;
        // A new window for each text, because the default date is chosen when a window starts.
        AgeTagWindow& fresh = engine::CreateObject("Fresh").AddComponent<AgeTagWindow>();
        engine.Step();
        // An unreadable default leaves each of the three selectors at -1, so the sum is -3.
        EXPECT_EQ(fresh.day.value + fresh.month.value + fresh.year.value, -3) << unreadable;
        fresh.Show();
        fresh.SetAge();
        EXPECT_TRUE(fresh.isShown) << "nothing chosen is no date";
    }
}

}  // namespace
