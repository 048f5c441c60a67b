#pragma once

namespace platform {

// What the game asks the phone about itself: whether it is online and which build is installed.
class Device {
public:
    // Asked afresh on every call; online unless the app was started with --offline.
    static bool IsConnected();
    // Also switches the HTTP client offline (see http::Settings): one switch for both.
    static void SetOffline(bool offline);

    // The installed build's version code (KD_VERSION_CODE).
    static int VersionCode();
};

}  // namespace platform
