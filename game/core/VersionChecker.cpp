/*
 * Asks the platform for the version code and stores nothing.
 */
#include "game/core/VersionChecker.h"

#include "platform/device/Device.h"

namespace Zarn {

int VersionChecker::GetBundleVersionCode() {
    return platform::Device::VersionCode();
}

}  // namespace Zarn
