#pragma once
// Connectivity through the device's connectivity bridge. It tells the bridge of every pause and resume
// (through ApplicationEvents) and raises StateChanged when the bridge reports that connectivity changed.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "game/core/INetworkStateBroadcaster.h"

namespace Zarn::Networking {

class ConnectivityHostkitBridge;

class AndroidNetworkStateBroadcaster : public INetworkStateBroadcaster {
public:
    // What the bridge calls when connectivity changes.
    struct NetworkStateChangeListener {
        std::function<void(bool)> callback;
        void OnNetworkStateChange(bool connected) const {
            if (callback) callback(connected);
        }
    };

    AndroidNetworkStateBroadcaster();
    ~AndroidNetworkStateBroadcaster() override;
    AndroidNetworkStateBroadcaster(const AndroidNetworkStateBroadcaster&) = delete;
    AndroidNetworkStateBroadcaster& operator=(const AndroidNetworkStateBroadcaster&) = delete;

    // Asks the bridge on every call; nothing is cached.
    bool IsConnected() override;

    engine::Event<bool> StateChanged;

private:
    void OnApplicationPause(bool paused);

    std::shared_ptr<NetworkStateChangeListener> listener;
    std::unique_ptr<ConnectivityHostkitBridge> javaObject;
};

// The desktop side of the connectivity plugin, over the device's online state. The desktop sends no
// connectivity notifications, so the bridge looks again when the app comes back to the foreground and tells
// its listener when the state differs from the last one it saw.
class ConnectivityHostkitBridge {
public:
    explicit ConnectivityHostkitBridge(
        std::shared_ptr<const AndroidNetworkStateBroadcaster::NetworkStateChangeListener> listener);

    // With debug mode on, every change is written to the log.
    void SetDebugMode(bool on) { debugMode = on; }
    bool IsConnected() const;
    void OnApplicationPause(bool paused);

private:
    std::shared_ptr<const AndroidNetworkStateBroadcaster::NetworkStateChangeListener> listener;
    bool debugMode = false;
    bool lastConnected;
};

}  // namespace Zarn::Networking
