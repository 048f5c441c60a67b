#pragma once
// Whether the device is online, asked afresh on every query. Main thread.
#include <memory>

#include "game/core/INetworkStateBroadcaster.h"

namespace Zarn::Networking {

class NetworkState {
public:
    // Made on first use: the connectivity bridge of the device.
    static INetworkStateBroadcaster& Broadcaster();
    static void SetBroadcaster(std::shared_ptr<INetworkStateBroadcaster> broadcaster);
    static bool IsConnected() { return Broadcaster().IsConnected(); }

    // Drops the broadcaster, so that the next use makes a new one for a fresh engine.
    static void ResetForTests();

private:
    static inline std::shared_ptr<INetworkStateBroadcaster> broadcaster_;
};

}  // namespace Zarn::Networking
