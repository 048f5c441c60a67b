/*
 * Drives the ad facade from stored configuration to reward over simulated ad SDKs, and checks
 * which outcome events come back and in what order. Start fixes the SDK's answer and the AdConfig
 * text, initialises the manager and subscribes to four outcome events, each of which appends its
 * name to seen. WatchVideo then waits for a cached video, shows it and steps frames until
 * something other than the reward is heard. The answer, the preferences and the Global flags are
 * process-wide, so SetUp and TearDown reset them around each run. The last test needs no engine
 * and checks the slot-to-placement mapping alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/game/AdManager.h"
#include "game/ads/networks/AdsListener.h"
#include "game/ads/networks/IronSourceManager.h"
#include "game/ads/networks/ModuleManager.h"
#include "game/frame/Global.h"
#include "platform/adsdk/AdPage.h"
#include "platform/adsdk/Answer.h"
#include "platform/adsdk/IronSource.h"
#include "platform/prefs/Prefs.h"

namespace {

using platform::adsdk::Answer;
using Zarn::Ads::AdHelper;
using Zarn::Ads::Internal::IronSourceManager;

// The facade over the real modules and the simulated SDKs, as a launch runs it.
class NetworkModulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        platform::Prefs::Current().SetInt("UserAge", 30);
        platform::adsdk::AdPage::SetAutoClose(true);
        platform::adsdk::ironsource::IronSource::Agent().Reset();
        AdManager::ResetForTests();
        Zarn::Ads::AgeTagManager::isConfigSet = false;
        Global::disableInput = false;
        Global::flag_skip_bonus = false;
    }
    void TearDown() override {
        // The handlers capture this fixture, so they must be off the static events before it goes
        // away.
        for (auto& [event, key] : subscriptions)
            event->Unsubscribe(key);
        // The pointer is still null when the first AdMob test calls TearDown ahead of its first
        // Start.
        if (ads) engine::Destroy(&ads->GetObject());
        // Lets the pending destruction finish before the manager's static state is reset.
        engine.Step();
        AdManager::ResetForTests();
        platform::adsdk::SetAnswer(Answer::fill);
    }

    void Start(Answer answer, const char* mediationSwitch = "admob") {
        platform::adsdk::SetAnswer(answer);
        // The config must be in the preferences before Init runs, because the mediation switch in
        // it decides which network module is started.
        platform::Prefs::Current().SetString(
            "AdConfig",
            std::string(R"({"id":"test","mediationSwitch":")") + mediationSwitch +
                R"(","countryGroups":[{"defaultConfig":{"showTriggers":["trigger_interstitial"]}}]})");
        ads = AdManager::Instance();
        ads->Init();
        Listen(AdManager::RewardedVideoReceivedRewardEvent, "reward");
        Listen(AdManager::RewardedVideoDismissedEvent, "closed");
        Listen(AdManager::RewardedVideoFailedToPlayEvent, "failed");
        Listen(AdManager::RewardedVideoReceiveFailedEvent, "no fill");
    }

    // The subscribing thread counts as the main thread, and each handler compares itself with it,
    // so an SDK callback passed straight through from a worker thread fails the test. Event and
    // key are kept as a pair because TearDown needs both to unsubscribe.
    void Listen(Zarn::Ads::AdFacade::IdEvent& event, std::string name) {
        const std::thread::id main = std::this_thread::get_id();
        subscriptions.emplace_back(&event, event.Subscribe([this, name, main](const std::string&) {
            EXPECT_EQ(std::this_thread::get_id(), main) << name << " raised off the main thread";
            seen.push_back(name);
        }));
    }

    // Asks before each step, so a condition that already holds costs no frame, and once more at
    // the end to get the result. The condition can therefore be called twice in a row and should
    // have no side effects.
    template <class Done>
    bool StepUntil(Done done, int limit = 4000) {
        for (int frame = 0; frame < limit && !done(); ++frame)
            engine.Step();
        return done();
    }

    // Watches slot 1's video to its end (the page closes itself headless) and the close's aftermath.
    void WatchVideo() {
        ASSERT_TRUE(StepUntil([this] { return ads->IsRewardedVideoCached(); }));
        // Both flags are raised by hand right before the show, so a false read afterwards means
        // the ad flow cleared them.
        Global::disableInput = true;
        Global::flag_skip_bonus = true;
        ASSERT_TRUE(ads->TryShowRewardedVideo());
        // A reward alone does not end the wait, as the close or a failure is still to come. The
        // limit is 20 * 60 = 1200 frames; the 120 frames after it give late or doubled events time
        // to land in seen.
        StepUntil([this] { return !seen.empty() && seen.back() != "reward"; }, 20 * 60);
        engine.Run(120);
    }

    engine::Engine engine;
    // Borrowed from AdManager::Instance; TearDown destroys the engine object it sits on.
    AdManager* ads = nullptr;
    std::vector<std::string> seen;
    std::vector<std::pair<Zarn::Ads::AdFacade::IdEvent*, engine::Event<const std::string&>::Key>>
        subscriptions;
};

TEST_F(NetworkModulesTest, AdMobVideoWatchedToItsEndRewardsOnceThenCloses) {
    for (Answer answer : {Answer::fill, Answer::lateReward}) {
        SCOPED_TRACE(platform::adsdk::Name(answer));
        // SetUp has already run for the first answer, so each pass tears down and sets up by hand
        // to get a fresh manager. Neither call empties seen, hence the clear.
        TearDown();
        SetUp();
        seen.clear();
        Start(answer);
        WatchVideo();
        EXPECT_EQ(seen, (std::vector<std::string>{"reward", "closed"}));
        EXPECT_FALSE(Global::disableInput);
        EXPECT_TRUE(StepUntil([this] { return ads->IsRewardedVideoCached(); }))
            << "a fresh video loads after";
    }
}

TEST_F(NetworkModulesTest, AdMobShowFailureFreesInputAndTheSkipFlag) {
    Start(Answer::fail);
    WatchVideo();
    // A failed show must give neither a reward nor a close, only the one failure.
    EXPECT_EQ(seen, std::vector<std::string>{"failed"});
    EXPECT_FALSE(Global::disableInput);
    EXPECT_FALSE(Global::flag_skip_bonus);
    EXPECT_EQ(ads->Shown().rewarded, 0);
}

TEST_F(NetworkModulesTest, AdMobNoFillReportsEachSlotAndRetries) {
    Start(Answer::nofill);
    engine.Run(12 * 60);
    EXPECT_FALSE(ads->IsRewardedVideoCached());
    EXPECT_GE(std::count(seen.begin(), seen.end(), "no fill"), 2);
    // Passes if either a slot still waits for its request or a request is already queued; only
    // both being empty would mean that the retry was forgotten.
    EXPECT_FALSE(ads->PendingRewardedSlots().empty() && ads->QueuedRequests() == 0) << "a re-request is due";
}

TEST_F(NetworkModulesTest, IronSourceFoldsALateRewardBeforeTheCloseAndUsesTheDailyPlacement) {
    Start(Answer::lateReward, "IronSource");
    ASSERT_TRUE(StepUntil([this] { return ads->IsModuleInitialized(); }));
    EXPECT_EQ(AdHelper::MediationSrc(), AdHelper::MediationSource::ironsource);
    WatchVideo();
    // WatchVideo plays slot 1, which maps to "daily" in the placement table tested below.
    EXPECT_EQ(platform::adsdk::ironsource::IronSource::Agent().LastPlacement(), "daily");
    EXPECT_EQ(seen, (std::vector<std::string>{"reward", "closed"}))
        << "no close may clear the skip flag first";
    EXPECT_EQ(platform::adsdk::ironsource::IronSource::Agent().AppKey(), "placeholder-ironsource-app-key");
}

TEST_F(NetworkModulesTest, HeyzapFallsBackToAdMobWithOneRelay) {
    Start(Answer::fill, "heyzap");
    ASSERT_TRUE(StepUntil([this] { return ads->IsModuleInitialized(); }));
    EXPECT_EQ(AdHelper::MediationSrc(), AdHelper::MediationSource::adMob);
    EXPECT_EQ(ads->GetObject().GetComponents<Zarn::Ads::Internal::AdsListener>().size(), 1u);
    // A module is already running, so asking for another one directly by name must be refused.
    EXPECT_FALSE(Zarn::Ads::Internal::ModuleManager::InitModule("Zarn.Ads.Internal.AdMobManager"))
        << "one module per run";
}

TEST(IronSourcePlacements, SlotsMapToPlacementNames) {
    // Slots 0 and 7 have no placement of their own and show the default name being used.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "daily"}, {3, "fuel"}, {6, "hard"}, {0, "DefaultRewardedVideo"}, {7, "DefaultRewardedVideo"}};
    for (const auto& [slot, name] : cases)
        EXPECT_EQ(IronSourceManager::GetAdPlacementFromAdSlot(slot), name) << slot;
}

}  // namespace
