/*
 * Runs the facade on its built-in mock network, where pages drawn with the immediate UI take the
 * place of ads and a button press stands for the developer's answer. The fixture switches the
 * mocks on before the facade exists, records the three rewarded events in the order they arrive,
 * and takes the module back from the facade. Presses are followed by a few frames before results
 * are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/ImmediateUi.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/game/AdManager.h"
#include "game/ads/networks/MockAd.h"
#include "game/ads/networks/MockAdLoader.h"
#include "game/ads/networks/MockAdSetter.h"
#include "platform/adsdk/AdPage.h"
#include "platform/prefs/Prefs.h"

namespace {

using Zarn::Ads::MockAd;
using Zarn::Ads::MockAdSetter;

class MockAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        platform::Prefs::Current().SetInt("UserAge", 30);
        // The developer answers the pages here.
        platform::adsdk::AdPage::SetAutoClose(false);
        AdManager::ResetForTests();
        Zarn::Ads::AgeTagManager::isConfigSet = false;
        // Has to be set before Init, after which the facade's module is made.
        Zarn::Ads::AdFacade::useMockAds = true;
        ads = AdManager::Instance();
        ads->Init();
        // One handler serves all three events and tells them apart by the captured address. The
        // tokens are kept because TearDown needs them to unsubscribe.
        for (auto* event :
             {&AdManager::RewardedVideoReceivedRewardEvent, &AdManager::RewardedVideoDismissedEvent,
              &AdManager::RewardedVideoReceiveRewardFailedEvent})
            keys.emplace_back(event, event->Subscribe([this, event](const std::string&) {
                seen.push_back(event == &AdManager::RewardedVideoDismissedEvent        ? "closed"
                               : event == &AdManager::RewardedVideoReceivedRewardEvent ? "reward"
                                                                                       : "no reward");
            }));
        engine.Run(5);
        // Gives null if the facade runs on another kind of module, which the tests check first.
        mock = dynamic_cast<MockAdSetter*>(ads->Module());
    }
    void TearDown() override {
        // The handlers hold a pointer to this fixture while the events are static, so they must go
        // before the fixture does.
        for (auto& [event, key] : keys)
            event->Unsubscribe(key);
        engine::Destroy(&ads->GetObject());
        engine.Step();
        AdManager::ResetForTests();
        Zarn::Ads::AdFacade::useMockAds = false;
        // Both switches are static and are put back so that other tests get the usual behaviour.
        platform::adsdk::AdPage::SetAutoClose(true);
    }

    // Finds the button by window title and label, and fails the test if no such button is on
    // screen.
    void Press(const std::string& label) {
        ASSERT_TRUE(engine::ImmediateUi::Current().Press(MockAd::WindowTitle, label)) << label;
    }

    engine::Engine engine;
    AdManager* ads = nullptr;
    MockAdSetter* mock = nullptr;
    std::vector<std::string> seen;
    std::vector<std::pair<Zarn::Ads::AdFacade::IdEvent*, engine::Event<const std::string&>::Key>> keys;
};

TEST_F(MockAdsTest, TheDevelopersPageDecidesTheRewardAndOnePressClosesItOnce) {
    ASSERT_NE(mock, nullptr);
    EXPECT_TRUE(ads->UsesMockAds());
    // Twelve seconds give the mock loader time to finish the rewarded fetch.
    engine.Run(12 * 60);
    ASSERT_TRUE(ads->IsRewardedVideoCached());
    ASSERT_TRUE(ads->TryShowRewardedVideo());
    engine.Run(2);
    const std::string id = "ca-app-pub-0000000000000000/1000000003";
    EXPECT_TRUE(engine::ImmediateUi::Current().HasLabel(MockAd::RewardedLabel(id)));
    Press("Success");
    // No frame runs between the presses, so the button is still there and takes the second one
    // too. The page must still report a single reward and a single close.
    Press("Success");
    engine.Run(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(ads->IsRewardedVideoReady(2)) << "one flag for every slot";
    EXPECT_EQ(engine::FindObject("MockAd"), nullptr);
}

TEST_F(MockAdsTest, ClosingAnInterstitialClearsBothAndAFetchSkipsALoadedAd) {
    ASSERT_NE(mock, nullptr);
    // Both interstitials are marked as loaded: the id ending in 1 is the entry one, the id ending
    // in 2 the in-game one.
    mock->InterstitialFetchFinished("ca-app-pub-0000000000000000/1000000001", true);
    mock->InterstitialFetchFinished("ca-app-pub-0000000000000000/1000000002", true);
    mock->SwitchMainInterstitialToIngame();
    // The in-game ad is already loaded, so this starts no new wait in the loader.
    mock->FetchInterstitial();
    EXPECT_FALSE(mock->Loader()->IsWaitingForAd("ca-app-pub-0000000000000000/1000000002"));
    mock->ShowInterstitial();
    engine.Run(2);
    // The label carries the id of the in-game ad, which shows that the switch above decided what
    // was shown.
    Press(MockAd::InterstitialLabel("ca-app-pub-0000000000000000/1000000002"));
    engine.Run(2);
    EXPECT_FALSE(mock->IsInterstitialLoaded());
    // Switching a second time stays on the in-game interstitial; the call sets the state and does
    // not toggle it.
    mock->SwitchMainInterstitialToIngame();
    EXPECT_FALSE(mock->IsEntryMain());
    EXPECT_NE(mock->GetDebugString().find("Entry: False"), std::string::npos);
}

}  // namespace
