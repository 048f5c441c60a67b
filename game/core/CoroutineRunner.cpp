/*
 * Hands out the bridge object through Singleton, which finds or creates it.
 */
#include "game/core/CoroutineRunner.h"

namespace Zarn {

CoroutineRunner::CoroutineRunnerBridge* CoroutineRunner::Bridge() {
    return Singleton<CoroutineRunnerBridge>::Instance();
}

}  // namespace Zarn
