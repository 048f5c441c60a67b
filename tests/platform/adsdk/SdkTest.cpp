/*
 * Tests the simulated ad services, whose behaviour is chosen by one process-wide answer. Ads load
 * on simulated time, so the tests step the engine and count frames, 60 to a second, instead of
 * waiting. Events set local flags or counters, and StepUntil() runs until these change or a limit
 * is reached. SdkThread is tested by itself with a clock moved by hand.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "platform/adsdk/AdPage.h"
#include "platform/adsdk/Answer.h"
#include "platform/adsdk/IronSource.h"
#include "platform/adsdk/MobileAds.h"
#include "platform/adsdk/SdkThread.h"

namespace {

namespace admob = platform::adsdk::admob;
using platform::adsdk::AdPage;
using platform::adsdk::Answer;

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The answer and the auto-close switch are shared by the whole process, so each test
        // starts from a known pair.
        platform::adsdk::SetAnswer(Answer::fill);
        AdPage::SetAutoClose(true);
    }
    void TearDown() override { platform::adsdk::SetAnswer(Answer::fill); }

    // Steps until `done` or the frame limit.
    template <class Done>
    int StepUntil(Done done, int limit = 3000) {
        // The condition is checked before the first step, so the result is 0 if it already holds.
        // A result equal to the limit usually means that it never came true, so callers check the
        // outcome as well.
        int frames = 0;
        while (!done() && frames < limit) {
            engine.Step();
            ++frames;
        }
        return frames;
    }

    engine::Engine engine;
};

TEST(SdkThreadTest, TasksRunOnTheirOwnThreadOnlyOnceTheClockPassesTheirTime) {
    platform::adsdk::SdkThread thread;
    std::thread::id ranOn;
    int runs = 0;
    // The inner task is posted with no delay while the clock stands at 1.0. Advancing to 1.0 again
    // does not run it, 1.01 does, so a task that keeps posting itself cannot hold up a single
    // advance.
    thread.Post(1.0, [&] {
        ranOn = std::this_thread::get_id();
        ++runs;
        thread.Post(0.0, [&] { ++runs; });
    });
    thread.Advance(0.99);
    EXPECT_EQ(runs, 0);
    // The counter is read straight after this call without a lock, so Advance() must not return
    // before the due tasks have finished on the other thread.
    thread.Advance(1.0);
    EXPECT_EQ(runs, 1) << "a task posted by a task waits for the clock to move on";
    EXPECT_NE(ranOn, std::this_thread::get_id());
    thread.Advance(1.0);
    EXPECT_EQ(runs, 1);
    thread.Advance(1.01);
    EXPECT_EQ(runs, 2);
}

TEST_F(SdkTest, AnswersDecideLoadsAndShows) {
    struct Case {
        Answer answer;
        bool loads;
        bool showFails;
        int loadFrames;
    };
    // The frame counts are simulated seconds: 60 is one second, 48 is 0.8 and 360 is 6.
    // Answer::fail loads like a filled ad and goes wrong only when shown.
    for (const Case& c : {Case{Answer::fill, true, false, 60}, Case{Answer::nofill, false, false, 48},
                          Case{Answer::fail, true, true, 60}, Case{Answer::slow, true, false, 360}}) {
        SCOPED_TRACE(platform::adsdk::Name(c.answer));
        platform::adsdk::SetAnswer(c.answer);
        admob::InterstitialAd ad("unit");
        bool answered = false;
        bool failedToShow = false;
        ad.Events().OnAdLoaded.Subscribe([&] { answered = true; });
        ad.Events().OnAdFailedToLoad.Subscribe([&](const admob::AdError* error) {
            answered = true;
            EXPECT_EQ(error->message, "No fill");
        });
        ad.Events().OnAdFailedToShow.Subscribe([&](const admob::AdError&) { failedToShow = true; });
        // The second request comes while the first is pending. It must neither move the answer nor
        // spoil the load, which the frame count and IsLoaded() check.
        ad.LoadAd();
        ad.LoadAd();
        EXPECT_NEAR(StepUntil([&] { return answered; }), c.loadFrames, 2);
        EXPECT_EQ(ad.IsLoaded(), c.loads);
        if (!c.loads) continue;
        ad.Show();
        EXPECT_FALSE(ad.IsLoaded()) << "a shown ad is spent";
        // When no failure is expected this runs all 10 frames, which also gives the page time to
        // open before it is looked up.
        StepUntil([&] { return failedToShow; }, 10);
        EXPECT_EQ(failedToShow, c.showFails);
        EXPECT_EQ(AdPage::Current() != nullptr, !c.showFails);
        // Waits for the page to close by itself, so the next answer does not start with the old
        // page still open.
        StepUntil([] { return !AdPage::Current(); }, 400);
    }
}

TEST_F(SdkTest, ARewardedPagePaysOnlyWhenWatchedToItsEnd) {
    AdPage::SetAutoClose(false);
    admob::RewardedAd ad("video");
    int rewards = 0;
    bool closed = false;
    ad.Events().OnUserEarnedReward.Subscribe([&](const std::string&, double) { ++rewards; });
    ad.Events().OnAdClosed.Subscribe([&] { closed = true; });
    ad.LoadAd();
    StepUntil([&] { return ad.IsLoaded(); });
    ad.Show();
    // The close control appears after a countdown. It is refused right after the show and works
    // after 301 frames, just over 5 seconds, which is still short of the 15 that earn the reward.
    EXPECT_FALSE(AdPage::Close()) << "no close control during the countdown";
    engine.Run(5 * 60 + 1);
    EXPECT_TRUE(AdPage::Close());
    StepUntil([&] { return closed; }, 10);
    EXPECT_TRUE(closed);
    EXPECT_EQ(rewards, 0) << "closed after 5 of 15 seconds";
    AdPage::SetAutoClose(true);
}

TEST_F(SdkTest, LateRewardComesAfterTheCloseWithinASecond) {
    platform::adsdk::SetAnswer(Answer::lateReward);
    admob::RewardedAd ad("video");
    std::vector<std::string> order;
    ad.Events().OnUserEarnedReward.Subscribe([&](const std::string&, double) { order.push_back("reward"); });
    ad.Events().OnAdClosed.Subscribe([&] { order.push_back("closed"); });
    ad.LoadAd();
    StepUntil([&] { return ad.IsLoaded(); });
    ad.Show();
    const int frames = StepUntil([&] { return order.size() == 2; }, 2000);
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "reward"}));
    // The page runs for 15 seconds, 900 frames, and the reward follows 36 frames later, which is
    // 0.6 seconds. The count starts at the show, so 936 is expected, give or take 4.
    EXPECT_NEAR(frames, 15 * 60 + 36, 4);
}

TEST_F(SdkTest, IronSourceRaisesOnTheMainThreadAndLoadsRewardedVideosByItself) {
    namespace is = platform::adsdk::ironsource;
    is::IronSource& agent = is::IronSource::Agent();
    // The agent is one shared object, so it is reset here and again at the end to keep its state
    // out of other tests.
    agent.Reset();
    const std::thread::id main = std::this_thread::get_id();
    bool available = false;
    const auto key =
        is::IronSourceEvents::onRewardedVideoAvailabilityChangedEvent.Subscribe([&](bool canShow) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            available = canShow;
        });
    agent.init("key");
    // No load is requested after init(), so the availability event has to come from the agent's
    // own loading.
    StepUntil([&] { return available; });
    EXPECT_TRUE(agent.isRewardedVideoAvailable());
    agent.showRewardedVideo("daily");
    EXPECT_EQ(agent.LastPlacement(), "daily");
    EXPECT_FALSE(agent.isRewardedVideoAvailable());
    // The event is static while the handler holds references to local variables. Left subscribed,
    // it would write to dead variables the next time the event is raised.
    is::IronSourceEvents::onRewardedVideoAvailabilityChangedEvent.Unsubscribe(key);
    agent.Reset();
}

}  // namespace
