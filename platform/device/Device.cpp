#include "platform/device/Device.h"

#include "platform/http/Settings.h"

namespace platform {

// The HTTP client's switch is the device's connectivity, so that the game never sees itself offline while
// its requests still go out, or the other way round. Ad SDK threads ask too; the switch is atomic.
bool Device::IsConnected() {
    return !http::Settings::IsOffline();
}

void Device::SetOffline(bool isOffline) {
    http::Settings::SetOffline(isOffline);
}

int Device::VersionCode() {
    return KD_VERSION_CODE;
}

}  // namespace platform
