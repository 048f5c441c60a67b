/*
 * Drives the ad facade through real engine frames against a fake network module, so tests can
 * load, close or fail an ad and read back what was requested, counted or raised. The fixture
 * registers the fake's factory first; Start then creates and initialises the facade, runs a few
 * frames and picks the new module up from FakeAdModule::last. Preferences, the offline flag,
 * Global and AdManager are static state, so set-up and tear-down reset them. Waits are counted in
 * frames, 60 to the second. The last test needs no facade and checks only the event type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeAdModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ads/AdConfigHandler.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/game/AdManager.h"
#include "game/ads/networks/ListenerEvents.h"
#include "game/ads/networks/ModuleManager.h"
#include "game/data/ParameterManager.h"
#include "game/frame/Global.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

namespace {

using adstest::FakeAdModule;
using Zarn::Ads::AdFacade;
using Zarn::Ads::Internal::ModuleManager;

// Name under which the fake's factory is registered in SetUp and replaced by an empty one in
// TearDown. It has to match the name the facade asks for, or Start finds no module.
const char* const kAdMob = "Zarn.Ads.Internal.AdMobManager";

class AdFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        // Written after Install, so the age lands in the store that the test goes on to use.
        platform::Prefs::Current().SetInt("UserAge", 30);
        platform::Device::SetOffline(false);
        Global::disableInput = false;
        Global::flag_skip_bonus = false;
        AdManager::ResetForTests();
        Zarn::Ads::AgeTagManager::isConfigSet = false;
        Zarn::Ads::AdHelper::currentAppVersionNoAds = false;
        // The factory makes a new fake for every request, and the fake's constructor points
        // FakeAdModule::last at it.
        ModuleManager::RegisterForTests(kAdMob, [] { return std::make_unique<FakeAdModule>(); });
    }
    void TearDown() override {
        // ads is null when no facade was started, as in the first hand-made TearDown of the
        // launch-order test.
        if (ads) engine::Destroy(&ads->GetObject());
        ads = nullptr;
        // One frame runs after Destroy while the fake's factory is still registered and AdManager
        // is not yet reset.
        engine.Step();
        ModuleManager::RegisterForTests(kAdMob, {});
        AdManager::ResetForTests();
        platform::Device::SetOffline(false);
    }

    // Starts the facade as the loader does, on the given launch (the launch counter starts there).
    void Start(int launch = 1) {
        // The start itself adds one to the stored session counter, so the value written is one
        // lower: Start(2) stores 1. Launch 1 writes nothing and so begins like a new install.
        if (launch > 1)
            platform::Prefs::Current().SetString(
                "AdM_Counters", R"({"counters":{"session":{"name":"session","value":)" +
                                    std::to_string(launch - 1) + R"(,"sessionOnly":false}}})");
        ads = AdManager::Instance();
        ads->Init();
        // The module is made in the course of these frames, not inside Init, so FakeAdModule::last
        // is read only afterwards.
        engine.Run(5);
        module = FakeAdModule::last;
        ASSERT_NE(module, nullptr) << "the network set-up made the module";
    }

    // Steps until the queue has nothing in work.
    void Drain() {
        // The cap of 2000 frames, about 33 seconds, makes a queue that never empties fail in the
        // test's expectations instead of hanging the run.
        for (int frame = 0; frame < 2000 && ads->QueuedRequests() > 0; ++frame)
            engine.Step();
    }

    // Usable only once ads is set, so Start has to come first.
    Zarn::Ads::Internal::AdConfigHandler& Handler() { return *ads->ConfigHandler(); }

    engine::Engine engine;
    AdManager* ads = nullptr;
    // Borrowed, like ads: the factory hands the module over in a unique_ptr, and the facade's
    // object is removed through the engine. Neither may be deleted here.
    FakeAdModule* module = nullptr;
};

// The first launch asks for both rewarded slots before the interstitial and begins with the
// in-game interstitial as the main one. The second launch asks for the interstitial first and
// begins with the entry one.
TEST_F(AdFacadeTest, InitialRequestsComeInTheOrderOfTheSubConfig) {
    struct Case {
        int launch;
        std::vector<std::string> fetches;
        bool ingameMain;
    };
    for (const Case& c : {Case{1, {"rewarded 1", "rewarded 2", "interstitial"}, true},
                          Case{2, {"interstitial", "rewarded 1", "rewarded 2"}, false}}) {
        SCOPED_TRACE(c.launch);
        // Each case needs a new facade and new preferences, so the fixture is cycled by hand; the
        // framework's own SetUp has already run once before the first pass.
        TearDown();
        SetUp();
        Start(c.launch);
        // No ad loads here, so each request is given up by time. Three requests at about 4 seconds
        // each take some 720 frames, well inside Drain's cap.
        Drain();
        EXPECT_EQ(module->fetches, c.fetches);
        EXPECT_EQ(module->IsIngameInterstitialMain(), c.ingameMain);
    }
}

TEST_F(AdFacadeTest, AnAdThatNeverLoadsHoldsTheQueueThreeUnscaledSecondsEvenWhilePaused) {
    Start();
    // With scaled time stopped, a wait that used it would never end and the loop would run to its
    // cap of 1000 frames.
    engine::Time::SetScale(0.0f);
    int frames = 0;
    // The first fetch is made during Start, so this counts the frames up to the second one.
    while (module->fetches.size() < 2 && frames < 1000) {
        engine.Step();
        ++frames;
    }
    // The scale is static and would otherwise stay at zero for later tests.
    engine::Time::SetScale(1.0f);
    // 3 s of waiting and 1 s of pause at 60 frames a second.
    EXPECT_NEAR(frames, 240, 3);
}

TEST_F(AdFacadeTest, ReadinessWaitsForTheEntryInterstitialAtMostTheStartUpTimeOut) {
    Start(2);
    EXPECT_FALSE(ads->IsInitFinished()) << "the entry interstitial is enabled and not loaded";
    // The interstitial never loads in this test, so only the time-out can end the wait. It runs
    // from this call: 5 seconds at 60 frames are 300, and the tolerance of 2 is too small to hide
    // the five frames of Start.
    ads->MarkSceneLoaded();
    int frames = 0;
    while (!ads->IsInitFinished() && frames < 1000) {
        engine.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 5 * 60, 2);
    // Readiness reached by time-out lets the game go on but does not make an ad available.
    EXPECT_FALSE(ads->CanShowEntryInterstitial());
}

TEST_F(AdFacadeTest, WithAdsBoughtOffReadinessNeedsOnlyASubConfig) {
    // The flag must be stored before Init. Start is not used, because readiness is checked
    // directly after Init, before any frame has run.
    platform::Prefs::Current().SetInt(Global::PrefKeyNames::noAds, 1);
    ads = AdManager::Instance();
    ads->Init();
    EXPECT_TRUE(ads->IsInitFinished());
    EXPECT_FALSE(ads->CanShowEntryInterstitial());
    engine.Run(5);
    module = FakeAdModule::last;
}

TEST_F(AdFacadeTest, EntryInterstitialShowsOnceLoadedAndCountsWhenClosed) {
    Start(2);
    // With the ad loaded, readiness follows at once from MarkSceneLoaded, with no frame in
    // between.
    module->LoadInterstitial();
    ads->MarkSceneLoaded();
    EXPECT_TRUE(ads->IsInitFinished());
    platform::Device::SetOffline(true);
    EXPECT_FALSE(ads->CanShowEntryInterstitial()) << "offline, even with an interstitial loaded";
    platform::Device::SetOffline(false);
    ASSERT_TRUE(ads->TryShowEntryInterstitial());
    EXPECT_EQ(module->interstitialShows, 1);
    EXPECT_EQ(ads->Shown().entry, 0) << "counted when the network reports the close";
    // The close report, not the show call, moves the entry count from 0 to 1.
    FakeAdModule::Listener().InterstitialClosed("fs");
    EXPECT_EQ(ads->Shown().entry, 1);
    // Finishing the loader ends the entry phase and switches the module's main interstitial to the
    // in-game one.
    ads->MarkLoaderFinished();
    EXPECT_TRUE(module->IsIngameInterstitialMain());
}

TEST_F(AdFacadeTest, InGameInterstitialFollowsTriggerCountersConnectivityAndLoadedAd) {
    Start();
    // The start-up requests are worked off first, so that the fetch checked at the end can only
    // come from the close.
    Drain();
    ads->MarkLoaderFinished();
    const std::string trigger = AdFacade::InterstitialTrigger;
    // The ad stays loaded through all the refusals below, so each of them is due to the one
    // condition it changes: no race, another trigger, or no connection.
    module->LoadInterstitial();
    EXPECT_FALSE(ads->ShowInGameInterstitial(trigger)) << "no race started yet";
    ads->IncrementCountersForTrigger(AdFacade::GameplayCounterTrigger, 2);
    EXPECT_FALSE(ads->ShowInGameInterstitial("trigger_other"));
    platform::Device::SetOffline(true);
    EXPECT_FALSE(ads->ShowInGameInterstitial(trigger));
    platform::Device::SetOffline(false);
    ASSERT_TRUE(ads->ShowInGameInterstitial(trigger));
    EXPECT_EQ(Handler().GetCounterValue("gameplay"), 2) << "nothing changes before the ad is closed";

    // The close applies all the bookkeeping together: the gameplay counter falls from 2 to 0, the
    // first-shown flag is set and one interstitial is counted.
    FakeAdModule::Listener().InterstitialClosed("fs");
    EXPECT_EQ(Handler().GetCounterValue("gameplay"), 0);
    EXPECT_TRUE(Handler().firstGameInterstitialShown);
    EXPECT_EQ(ads->Shown().interstitials, 1);
    module->fetches.clear();
    // Two seconds are 120 frames; the two extra ones allow for the frame in which the delay ends.
    engine.Run(2 * 60 + 2);
    EXPECT_EQ(module->fetches, std::vector<std::string>{"interstitial"})
        << "re-requested 2 s after the close";
}

TEST_F(AdFacadeTest, AShowThatFailsOrNeverReportsChangesNoCounter) {
    Start();
    Drain();
    ads->MarkLoaderFinished();
    ads->IncrementCountersForTrigger(AdFacade::GameplayCounterTrigger, 3);
    int failures = 0;
    // The event is static and the handler refers to a local variable, so it must be unsubscribed
    // before the test returns.
    const auto key = AdManager::InterstitialShowFailedEvent.Subscribe([&] { ++failures; });
    module->LoadInterstitial();
    ASSERT_TRUE(ads->ShowInGameInterstitial(AdFacade::InterstitialTrigger));
    FakeAdModule::Listener().InterstitialShowFailed("fs", "busy");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Handler().GetCounterValue("gameplay"), 3);

    // The fake drops its ad when it is shown, so the second attempt needs another load.
    module->LoadInterstitial();
    ASSERT_TRUE(ads->ShowInGameInterstitial(AdFacade::InterstitialTrigger));
    // No listener call follows this show, so the only thing that can end it is the watchdog. It
    // raises the same failure event and leaves the gameplay counter at 3.
    engine.Run(static_cast<int>(AdFacade::showWatchdogSeconds * 60) + 2);
    EXPECT_EQ(failures, 2) << "the watchdog gave the silent show up";
    EXPECT_EQ(Handler().GetCounterValue("gameplay"), 3);
    EXPECT_EQ(ads->Shown().interstitials, 0);
    AdManager::InterstitialShowFailedEvent.Unsubscribe(key);
}

TEST_F(AdFacadeTest, RewardedVideoRaisesRewardThenCloseAndFreesInputAndSlot) {
    Start();
    Drain();
    std::vector<std::string> order;
    const auto rewardKey = AdManager::RewardedVideoReceivedRewardEvent.Subscribe(
        [&](const std::string& id) { order.push_back("reward " + id); });
    const auto closeKey = AdManager::RewardedVideoDismissedEvent.Subscribe(
        [&](const std::string& id) { order.push_back("closed " + id); });
    module->LoadRewarded();
    ASSERT_TRUE(ads->IsRewardedVideoCached());
    // Both flags are raised by hand so that the test can see the close lower them.
    Global::disableInput = true;
    Global::flag_skip_bonus = true;
    ASSERT_TRUE(ads->TryShowRewardedVideo());
    platform::Device::SetOffline(true);
    EXPECT_FALSE(ads->TryShowRewardedVideo()) << "offline: nothing shows";
    platform::Device::SetOffline(false);
    // This id belongs to slot 1, and true means the reward was earned. The reward event has to
    // come before the close event, and the close puts slot 1 back on the pending list.
    FakeAdModule::Listener().RewardedVideoClosed("ca-app-pub-0000000000000000/1000000003", true);
    EXPECT_EQ(order, (std::vector<std::string>{"reward ca-app-pub-0000000000000000/1000000003",
                                               "closed ca-app-pub-0000000000000000/1000000003"}));
    EXPECT_FALSE(Global::disableInput);
    EXPECT_FALSE(Global::flag_skip_bonus);
    EXPECT_EQ(ads->Shown().rewarded, 1);
    EXPECT_EQ(ads->PendingRewardedSlots(), std::vector<int>{1});
    module->fetches.clear();
    engine.Run(2 * 60 + 2);
    // Only the slot that was used is fetched again; slot 2 is left alone.
    EXPECT_EQ(module->fetches, std::vector<std::string>{"rewarded 1"});
    AdManager::RewardedVideoReceivedRewardEvent.Unsubscribe(rewardKey);
    AdManager::RewardedVideoDismissedEvent.Unsubscribe(closeKey);
}

TEST_F(AdFacadeTest, TwoLoadFailuresOfOneSlotWithinTheDelayGiveOneRequest) {
    Start();
    Drain();
    module->fetches.clear();
    const std::string id = "ca-app-pub-0000000000000000/1000000004";
    // The id maps to slot 2. The second failure comes 60 frames, or one second, later, while the
    // slot is still pending, and must not add another entry.
    FakeAdModule::Listener().RewardedVideoLoadFail(id, "no fill");
    engine.Run(60);
    FakeAdModule::Listener().RewardedVideoLoadFail(id, "no fill");
    EXPECT_EQ(ads->PendingRewardedSlots(), std::vector<int>{2});
    // Twelve seconds outlast the retry delay, and Drain then works off whatever was queued, so a
    // duplicate request would show up in fetches.
    engine.Run(12 * 60);
    Drain();
    EXPECT_EQ(module->fetches, std::vector<std::string>{"rewarded 2"});
}

TEST(AdFacadeEvents, HandlersAreRemovedByTokenAndASelfRemovingOneRunsThatOnce) {
    auto& event = AdFacade::InterstitialDismissedEvent;
    int calls = 0;
    std::function<void()> same = [&] { ++calls; };
    // Subscribing the same callable twice gives two independent entries, each with its own token;
    // std::function objects cannot be compared, so only the token can tell them apart.
    const auto first = event.Subscribe(same);
    const auto second = event.Subscribe(same);
    // Declared before the handler that captures it by reference, because the token exists only
    // once Subscribe has returned.
    engine::Event<>::Key self = nullptr;
    self = event.Subscribe([&] {
        ++calls;
        // Removes an entry while Raise is still going through the handlers. The first Raise must
        // still reach all three, and the next one only the second copy, which takes calls from 3
        // to 4.
        event.Unsubscribe(self);
    });
    event.Raise();
    EXPECT_EQ(calls, 3);
    event.Unsubscribe(first);
    event.Raise();
    EXPECT_EQ(calls, 4) << "one copy of the same callable left, and the self-removed one gone";
    event.Unsubscribe(second);
    event.Raise();
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
