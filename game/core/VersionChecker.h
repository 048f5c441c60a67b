#pragma once
// The installed app's version code, as the ad framework compares it with its no-ads versions.
namespace Zarn {

class VersionChecker {
public:
    static int GetBundleVersionCode();
};

}  // namespace Zarn
