/*
 * Checks how engine callbacks and connectivity changes reach game code. Pause, focus and quit go
 * from the engine through a broadcaster object to handlers subscribed on ApplicationEvents, while
 * connectivity is asked through NetworkState and its changes are announced by a separate
 * broadcaster on resume. Both keep static state that outlives the engine of a single test, so
 * SetUp clears it.
 */
#include "game/core/ApplicationEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/AndroidNetworkStateBroadcaster.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/NetworkState.h"
#include "platform/device/Device.h"

namespace {

using Zarn::ApplicationEvents;
using Zarn::Networking::AndroidNetworkStateBroadcaster;
using Zarn::Networking::NetworkState;

class ApplicationEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationEvents::ResetForTests();
        NetworkState::ResetForTests();
        Zarn::Singleton<Zarn::CoroutineRunner::CoroutineRunnerBridge>::ResetForTests();
    }
    void TearDown() override {
        NetworkState::ResetForTests();
        platform::Device::SetOffline(false);
    }

    engine::Engine engine;
};

TEST_F(ApplicationEventsTest, EngineCallbacksReachSubscribersThroughTheBroadcaster) {
    std::vector<std::string> heard;
    // The address of key identifies the subscriber on all three events, and Unsubscribe must be
    // given the same address.
    int key = 0;
    ApplicationEvents::ApplicationPaused().Subscribe(
        &key, [&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
    ApplicationEvents::ApplicationFocused().Subscribe(
        &key, [&](bool focus) { heard.push_back(focus ? "focus" : "blur"); });
    ApplicationEvents::ApplicationQuit().Subscribe(&key, [&] { heard.push_back("quit"); });
    ASSERT_NE(engine::FindObject("ApplicationEventBroadcaster"), nullptr);
    engine.Step();

    engine.SetPaused(true);
    engine.SetFocused(false);
    engine.SetPaused(false);
    engine.Quit();

    // The handlers hold a reference to the local heard, so they have to leave the static events
    // before this function returns.
    ApplicationEvents::ApplicationPaused().Unsubscribe(&key);
    ApplicationEvents::ApplicationFocused().Unsubscribe(&key);
    ApplicationEvents::ApplicationQuit().Unsubscribe(&key);
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "blur", "resumed", "quit"}));
}

TEST_F(ApplicationEventsTest, ConnectivityIsAskedAfreshAndChangesAreSeenOnResume) {
    std::vector<bool> changes;
    auto broadcaster = std::make_shared<AndroidNetworkStateBroadcaster>();
    // Subscribed before the broadcaster is installed, so a report raised during installation would
    // also be recorded.
    broadcaster->StateChanged.Subscribe([&](bool connected) { changes.push_back(connected); });
    NetworkState::SetBroadcaster(broadcaster);
    engine.Step();

    EXPECT_TRUE(NetworkState::IsConnected());
    engine.SetPaused(true);
    platform::Device::SetOffline(true);
    // Asked while still paused: the answer must come from the device as it is now, not from the
    // true given above.
    EXPECT_FALSE(NetworkState::IsConnected());
    engine.SetPaused(false);
    // A single false: the first connected state does not count as a change, and the loss is
    // announced once.
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(ApplicationEventsTest, CoroutineRunnerBridgeIsOneHiddenObject) {
    auto* bridge = Zarn::CoroutineRunner::Bridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(Zarn::CoroutineRunner::Bridge(), bridge);
    EXPECT_EQ(bridge->GetObject().Name(), "CoroutineRunnerBridge");
}

}  // namespace
