/*
 * Keeps one shared connectivity source that is created on demand and can be replaced; after a null
 * is set, the next query creates the default source again.
 */
#include "game/core/NetworkState.h"

#include <utility>

#include "game/core/AndroidNetworkStateBroadcaster.h"

namespace Zarn::Networking {

INetworkStateBroadcaster& NetworkState::Broadcaster() {
    if (!broadcaster_) broadcaster_ = std::make_shared<AndroidNetworkStateBroadcaster>();
    return *broadcaster_;
}

void NetworkState::SetBroadcaster(std::shared_ptr<INetworkStateBroadcaster> broadcaster) {
    broadcaster_ = std::move(broadcaster);
}

void NetworkState::ResetForTests() {
    broadcaster_.reset();
}

}  // namespace Zarn::Networking
