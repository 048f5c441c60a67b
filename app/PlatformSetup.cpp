/*
 * Applies the options to the platform layer in a needed order: the folder is chosen before
 * PrepareDataDir checks it, and the preferences database is opened only inside a prepared folder.
 */
#include "app/PlatformSetup.h"

#include <memory>

#include "engine/core/Log.h"
#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/prefs/Prefs.h"

bool SetUpPlatform(const Options& options, std::string& error) {
    engine::Log::SetVerbose(options.verbose);
    if (!options.dataDir.empty()) platform::Files::SetDataDir(options.dataDir);
    if (!platform::Files::PrepareDataDir(error)) return false;
    platform::Device::SetOffline(options.offline);
    platform::Prefs::Install(
        std::make_unique<platform::Prefs>(platform::Files::PersistentDataPath() / "prefs.sqlite"));
    return true;
}
