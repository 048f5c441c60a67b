#include "platform/device/Device.h"

#include <gtest/gtest.h>

using platform::Device;

namespace {

TEST(DeviceTest, OnlineUntilSwitchedOffline) {
    EXPECT_TRUE(Device::IsConnected());
    Device::SetOffline(true);
    EXPECT_FALSE(Device::IsConnected());
    Device::SetOffline(false);
    EXPECT_TRUE(Device::IsConnected());
}

TEST(DeviceTest, VersionCodeIsTheBuildsConstant) {
    EXPECT_EQ(Device::VersionCode(), KD_VERSION_CODE);
}

}  // namespace
