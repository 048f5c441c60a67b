/*
 * Passes application pauses and resumes to the connectivity bridge and turns the changes it finds
 * into StateChanged. A resume runs from ApplicationPaused through the bridge's comparison and the
 * shared listener to the event; IsConnected bypasses this and asks for the device's current state.
 */
#include "game/core/AndroidNetworkStateBroadcaster.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/ApplicationEvents.h"
#include "platform/device/Device.h"

namespace Zarn::Networking {

AndroidNetworkStateBroadcaster::AndroidNetworkStateBroadcaster() {
    ApplicationEvents::ApplicationPaused().Subscribe(this,
                                                     [this](bool paused) { OnApplicationPause(paused); });
    listener = std::make_shared<NetworkStateChangeListener>();
    listener->callback = [this](bool connected) {
        if (StateChanged.HasSubscribers()) StateChanged.Raise(connected);
    };
    javaObject = std::make_unique<ConnectivityHostkitBridge>(listener);
    javaObject->SetDebugMode(true);
}

AndroidNetworkStateBroadcaster::~AndroidNetworkStateBroadcaster() {
    // The pause event outlives this object, so a subscription left behind would call into a
    // destroyed one.
    ApplicationEvents::ApplicationPaused().Unsubscribe(this);
}

bool AndroidNetworkStateBroadcaster::IsConnected() {
    return javaObject->IsConnected();
}

void AndroidNetworkStateBroadcaster::OnApplicationPause(bool paused) {
    javaObject->OnApplicationPause(paused);
}

// The state at construction is the baseline, so the first resume reports only a difference from
// it.
ConnectivityHostkitBridge::ConnectivityHostkitBridge(
    std::shared_ptr<const AndroidNetworkStateBroadcaster::NetworkStateChangeListener> changeListener)
    : listener(std::move(changeListener)), lastConnected(platform::Device::IsConnected()) {}

bool ConnectivityHostkitBridge::IsConnected() const {
    return platform::Device::IsConnected();
}

void ConnectivityHostkitBridge::OnApplicationPause(bool paused) {
    if (paused) return;
    const bool connected = IsConnected();
    // Only the two ends are compared: going offline and online again during one pause reports
    // nothing, while online before and offline after reports false once.
    if (connected == lastConnected) return;
    lastConnected = connected;
    if (debugMode)
        engine::Log::Info(std::string("[ConnectivityHostkitBridge] connected: ") +
                          (connected ? "true" : "false"));
    listener->OnNetworkStateChange(connected);
}

}  // namespace Zarn::Networking
