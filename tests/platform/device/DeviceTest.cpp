/*
 * Checks that the device and the HTTP client share one offline switch, and that the version code
 * matches the build's.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include "platform/http/Client.h"
#include "platform/http/Settings.h"

using platform::Device;

namespace {

TEST(DeviceTest, OneOfflineSwitchStopsTheDeviceAndTheHttpClient) {
    EXPECT_TRUE(Device::IsConnected());
    Device::SetOffline(true);
    EXPECT_FALSE(Device::IsConnected());
    // Nothing listens there: a request that went out would not fail at once.
    const platform::http::Handle request = platform::http::Get("http://127.0.0.1:9/kill_switch.txt");
    // No waiting happens before this check, so the request must be finished with its error when
    // Get() returns.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Error(), "offline: requests are switched off");
    // The switch is process-wide and would otherwise stay on for later tests.
    Device::SetOffline(false);
    EXPECT_TRUE(Device::IsConnected());
    EXPECT_FALSE(platform::http::Settings::IsOffline());
}

TEST(DeviceTest, VersionCodeIsTheBuildsConstant) {
    EXPECT_EQ(Device::VersionCode(), KD_VERSION_CODE);
}

}  // namespace
