#pragma once
// What NetworkState asks about connectivity; replaceable so that another source can answer.
namespace Zarn::Networking {

class INetworkStateBroadcaster {
public:
    virtual ~INetworkStateBroadcaster() = default;
    virtual bool IsConnected() = 0;
};

}  // namespace Zarn::Networking
