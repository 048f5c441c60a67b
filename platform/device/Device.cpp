#include "platform/device/Device.h"

#include <atomic>

namespace platform {

namespace {

// Ad SDK threads ask too.
std::atomic<bool> offline{false};

}  // namespace

bool Device::IsConnected() {
    return !offline.load();
}

void Device::SetOffline(bool isOffline) {
    offline.store(isOffline);
}

int Device::VersionCode() {
    return KD_VERSION_CODE;
}

}  // namespace platform
