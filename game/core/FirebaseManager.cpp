/*
 * Starts the platform's dependency check and yields one frame at a time until it completes; only
 * the answer "available" sets the flag.
 */
#include "game/core/FirebaseManager.h"

#include "platform/device/AppServices.h"

namespace Zarn {

engine::Routine FirebaseManager::InitCoroutine() {
    platform::DependencyCheck check = platform::AppServices::CheckAndFixDependencies();
    while (!check.IsCompleted()) {
        engine::WaitFrame frame;
        co_await frame;
    }
    if (check.Result() == "available") appReady = true;
}

}  // namespace Zarn
